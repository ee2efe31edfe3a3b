#include "sim/simulated_pc.h"

// The 6845-compatible controller at the port the BIOS data area names: an
// index register, a data register above it, and a status register six
// above whose retrace bits flip on every read.

void SimulatedPc::port_out(uint16_t port, uint8_t value) {
  observe(MachineEvent::PORT_WRITE, value, port);
  const uint16_t base = view().word(BIOS_DATA_SEGMENT, BDA_CRTC_PORT);
  if (port == base) {
    crtc_index_ = value & 0x1F;
  } else if (port == base + CRTC_DATA_OFFSET) {
    crtc_[crtc_index_] = value;
    if (crtc_index_ == CRTC_CURSOR_LOW) {
      if (hooks_.present) hooks_.present(hooks_.context);
      observe(MachineEvent::PRESENT);
    }
  }
}

uint8_t SimulatedPc::port_in(uint16_t port) {
  const uint16_t base = view().word(BIOS_DATA_SEGMENT, BDA_CRTC_PORT);
  if (port == base) return crtc_index_;
  if (port == base + CRTC_DATA_OFFSET) return crtc_[crtc_index_];
  if (port == base + CRTC_STATUS_OFFSET) {
    observe(MachineEvent::STATUS_READ);
    retrace_ = !retrace_;
    return retrace_ ? (STATUS_RETRACE | STATUS_VERTICAL_RETRACE) : 0;
  }
  return 0xFF;  // nothing answers
}

// The machine runs no interrupt of its own between the two: an observer
// sees where the program holds them off.
void SimulatedPc::disable_interrupts() { observe(MachineEvent::INTERRUPTS_OFF); }

void SimulatedPc::enable_interrupts() { observe(MachineEvent::INTERRUPTS_ON); }
