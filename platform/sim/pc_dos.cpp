/*
 * Splits DOS calls two ways: vectors, entries and interrupts go to the simulated PC, while
 * handles, console output, the ending and the stack measure go to the device's functions along
 * with its context. Construction binds the machine's DOS side to this object, so default handlers
 * that write or end through DOS come back here.
 */
#include "sim/pc_dos.h"

#include <cstdlib>

#include "sim/simulated_pc.h"

namespace {

// The context is the PcDos pointer given to bind_dos; the call is virtual, so an override in a
// derived DOS runs.
void dos_terminate(void* context, uint8_t exit_code) {
  static_cast<PcDos*>(context)->terminate(exit_code);
}

void dos_write_console(void* context, uint8_t character) {
  static_cast<PcDos*>(context)->direct_console_output(character);
}

}  // namespace

PcDos::PcDos(SimulatedPc& pc, const DosDevice& device) : pc_(pc), device_(device) {
  pc_.bind_dos(DosSide{this, &dos_terminate, &dos_write_console});
}

// A machine whose DOS is gone takes its default endings as IRET again.
PcDos::~PcDos() { pc_.bind_dos(DosSide{}); }

FarPtr PcDos::get_vector(uint8_t number) { return pc_.vector(number); }

void PcDos::set_vector(uint8_t number, FarPtr handler) {
  pc_.set_vector(number, handler);
  // The vector is stored first, so the interrupt raised here reaches the new handler. The tests
  // before the last keep other vectors, or DOS's own hook put back, from using up the noted press.
  if (number == 0x1B && handler != break_hook_ && consume_pending_break()) {
    InterruptFrame frame{};
    frame.number = 0x1B;
    pc_.raise_interrupt(frame);
  }
}

void PcDos::watch_break_key() {
  break_hook_ = pc_.entry_point(&PcDos::dos_break_key_hook, this);
  pc_.set_vector(0x1B, break_hook_);
}

// Only stores a flag, so several presses before it is taken count as one.
void PcDos::dos_break_key_hook(void* context, InterruptFrame&) {
  static_cast<PcDos*>(context)->break_pending_.store(1);
}

void PcDos::direct_console_output(uint8_t character) {
  device_.console_output(device_.context, character);
}

void PcDos::terminate(uint8_t exit_code) {
  device_.terminate(device_.context, exit_code);
  std::abort();  // a device whose end comes back is broken
}

uint8_t PcDos::get_verify_state() { return 0; }

DosResult PcDos::get_device_information(uint16_t handle) {
  return device_.device_information(device_.context, handle);
}

DosResult PcDos::read_handle(uint16_t handle, uint8_t* buffer, uint16_t count) {
  return device_.read(device_.context, handle, buffer, count);
}

DosResult PcDos::write_handle(uint16_t handle, const uint8_t* buffer, uint16_t count) {
  return device_.write(device_.context, handle, buffer, count);
}

DosResult PcDos::close_handle(uint16_t handle) { return device_.close(device_.context, handle); }

uint16_t PcDos::psp_segment() { return pc_.config().psp_segment; }

uint16_t PcDos::memory_top() { return pc_.view().word(psp_segment(), PSP_MEMORY_TOP); }

size_t PcDos::stack_left(const void* stack_pointer) {
  return device_.stack_left(device_.context, stack_pointer);
}

// Registering a handler again keeps its address but replaces its context; a full table gives 0:0.
FarPtr PcDos::entry_point(InterruptHandler handler, void* context) {
  return pc_.entry_point(handler, context);
}

void PcDos::raise_interrupt(InterruptFrame& frame) { pc_.raise_interrupt(frame); }
