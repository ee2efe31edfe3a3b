#include "sim/simulated_pc.h"

// The tick counter advances with the reads made of it, never with real
// time, so every run counts the same loop passes.
uint8_t SimulatedPc::read_timer_tick_low() {
  observe(MachineEvent::TIMER_READ);
  const MemoryView m = view();
  if (timer_reads_left_ == 0) {
    m.set_dword(BIOS_DATA_SEGMENT, BDA_TIMER_TICKS, m.dword(BIOS_DATA_SEGMENT, BDA_TIMER_TICKS) + 1);
    timer_reads_left_ = config_.timer.unchanged_reads;
  } else {
    --timer_reads_left_;
  }
  return m.byte(BIOS_DATA_SEGMENT, BDA_TIMER_TICKS);
}
