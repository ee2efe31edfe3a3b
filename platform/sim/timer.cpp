#include "simulated_pc.h"

// The tick counter advances with the reads made of it, never with real
// time, so every run counts the same loop passes.
uint8_t SimulatedPc::read_timer_tick_low() {
  observe(MachineEvent::TIMER_READ);
  const MemoryView m = view();
  if (timer_reads_left_ == 0) {
    const uint32_t ticks = (uint32_t{m.word(BIOS_DATA_SEGMENT, BDA_TIMER_TICKS + 2)} << 16 |
                            m.word(BIOS_DATA_SEGMENT, BDA_TIMER_TICKS)) +
                           1;
    m.set_word(BIOS_DATA_SEGMENT, BDA_TIMER_TICKS, static_cast<uint16_t>(ticks));
    m.set_word(BIOS_DATA_SEGMENT, BDA_TIMER_TICKS + 2, static_cast<uint16_t>(ticks >> 16));
    timer_reads_left_ = config_.timer.unchanged_reads;
  } else {
    --timer_reads_left_;
  }
  return m.byte(BIOS_DATA_SEGMENT, BDA_TIMER_TICKS);
}
