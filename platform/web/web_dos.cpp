#include "web_dos.h"

#include <emscripten/emscripten.h>
#include <emscripten/stack.h>

#include <cstdlib>

#include "simulated_pc.h"
#include "web_imports.h"
#include "web_screen.h"

namespace {

constexpr uint16_t CONSOLE_HANDLES = 3;  // 0..2; DOS's 3 and 4 have no device here

DosResult failed(uint16_t error) { return DosResult{0, error, true}; }

void dos_terminate(void* context, uint8_t exit_code) {
  static_cast<WebDos*>(context)->terminate(exit_code);
}

void dos_write_console(void* context, uint8_t character) {
  static_cast<WebDos*>(context)->direct_console_output(character);
}

}  // namespace

WebDos::WebDos(SimulatedPc& pc) : pc_(pc) {
  pc_.bind_dos(DosSide{this, &dos_terminate, &dos_write_console});
}

FarPtr WebDos::get_vector(uint8_t number) { return pc_.vector(number); }

void WebDos::set_vector(uint8_t number, FarPtr handler) { pc_.set_vector(number, handler); }

// Standard output is the console device: the BIOS teletype on the screen.
void WebDos::direct_console_output(uint8_t character) { pc_.teletype(character); }

// The final screen is drawn before the run stops. force_exit unwinds the
// module's stack as an exception would, at any depth, and nothing of the
// run goes on.
void WebDos::terminate(uint8_t exit_code) {
  web_screen_present(pc_);
  web_run_ended(exit_code);
  emscripten_force_exit(exit_code);
  std::abort();
}

uint8_t WebDos::get_verify_state() { return 0; }

DosResult WebDos::get_device_information(uint16_t handle) {
  if (handle >= CONSOLE_HANDLES) return failed(DOS_ERROR_INVALID_HANDLE);
  return DosResult{handle == 0 ? CONSOLE_INPUT_INFO : CONSOLE_OUTPUT_INFO};
}

// The console device reads through the BIOS keyboard; a handle read of the
// page's keyboard finds no bytes, as at the end of a file.
DosResult WebDos::read_handle(uint16_t handle, uint8_t*, uint16_t) {
  if (handle >= CONSOLE_HANDLES) return failed(DOS_ERROR_INVALID_HANDLE);
  return DosResult{0};
}

DosResult WebDos::write_handle(uint16_t handle, const uint8_t* buffer, uint16_t count) {
  if (handle >= CONSOLE_HANDLES) return failed(DOS_ERROR_INVALID_HANDLE);
  for (uint16_t i = 0; i < count; ++i) pc_.teletype(buffer[i]);
  return DosResult{count};
}

// The console handles stay open: they are the page's own screen and keyboard.
DosResult WebDos::close_handle(uint16_t handle) {
  if (handle < CONSOLE_HANDLES) return DosResult{};
  return failed(DOS_ERROR_INVALID_HANDLE);
}

uint16_t WebDos::psp_segment() { return pc_.config().psp_segment; }

uint16_t WebDos::memory_top() { return pc_.config().memory_top; }

// The module's one stack, from its base down to its end, as the toolchain
// laid it out; nothing else runs on it.
size_t WebDos::stack_left(const void* stack_pointer) {
  const uintptr_t end = emscripten_stack_get_end();
  const auto sp = reinterpret_cast<uintptr_t>(stack_pointer);
  return sp > end ? sp - end : 0;
}

FarPtr WebDos::entry_point(InterruptHandler handler, void* context) {
  return pc_.entry_point(handler, context);
}

void WebDos::raise_interrupt(InterruptFrame& frame) { pc_.raise_interrupt(frame); }
