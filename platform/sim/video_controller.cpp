#include "simulated_pc.h"

// The 6845-compatible controller at the port the BIOS data area names: an
// index register, a data register above it, and a status register six
// above whose retrace bits flip on every read.

void SimulatedPc::port_out(uint16_t port, uint8_t value) {
  ++counters_.port_write_count;
  if (counters_.port_writes.size() < PORT_LOG_CAPACITY) counters_.port_writes.push_back({port, value});
  const uint16_t base = view().word(BIOS_DATA_SEGMENT, BDA_CRTC_PORT);
  if (port == base) {
    crtc_index_ = value & 0x1F;
  } else if (port == base + CRTC_DATA_OFFSET) {
    crtc_[crtc_index_] = value;
    if (crtc_index_ == CRTC_CURSOR_LOW) {
      ++counters_.presents;
      if (hooks_.present) hooks_.present(hooks_.context);
      note_event(BreakAt::PRESENT);
    }
  }
}

uint8_t SimulatedPc::port_in(uint16_t port) {
  const uint16_t base = view().word(BIOS_DATA_SEGMENT, BDA_CRTC_PORT);
  if (port == base) return crtc_index_;
  if (port == base + CRTC_DATA_OFFSET) return crtc_[crtc_index_];
  if (port == base + CRTC_STATUS_OFFSET) {
    ++counters_.status_reads;
    retrace_ = !retrace_;
    return retrace_ ? (STATUS_RETRACE | STATUS_VERTICAL_RETRACE) : 0;
  }
  return 0xFF;  // nothing answers
}

uint16_t SimulatedPc::crtc_cursor_location() const {
  return static_cast<uint16_t>(crtc_[CRTC_CURSOR_HIGH] << 8 | crtc_[CRTC_CURSOR_LOW]);
}

void SimulatedPc::disable_interrupts() {
  ++counters_.cli_count;
  counters_.interrupts_enabled = false;
}

void SimulatedPc::enable_interrupts() {
  ++counters_.sti_count;
  counters_.interrupts_enabled = true;
}
