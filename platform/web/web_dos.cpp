#include "web/web_dos.h"

#include <emscripten/emscripten.h>
#include <emscripten/stack.h>

#include <cstdlib>

#include "sim/simulated_pc.h"
#include "web/web_imports.h"
#include "web/web_screen.h"

namespace {

constexpr uint16_t CONSOLE_HANDLES = 3;  // 0..2; DOS's 3 and 4 have no device here

SimulatedPc& of(void* context) { return *static_cast<SimulatedPc*>(context); }

// Standard output is the console device: the BIOS teletype on the screen.
void console_output(void* context, uint8_t character) { of(context).teletype(character); }

// The final screen is drawn before the run stops. force_exit unwinds the
// module's stack as an exception would, at any depth, and nothing of the
// run goes on.
void terminate(void* context, uint8_t exit_code) {
  web_screen_present(of(context));
  web_run_ended(exit_code);
  emscripten_force_exit(exit_code);
  std::abort();
}

DosResult device_information(void*, uint16_t handle) {
  if (handle >= CONSOLE_HANDLES) return dos_failed(DOS_ERROR_INVALID_HANDLE);
  return DosResult{handle == 0 ? CONSOLE_INPUT_INFO : CONSOLE_OUTPUT_INFO};
}

// The console device reads through the BIOS keyboard; a handle read of the
// page's keyboard finds no bytes, as at the end of a file.
DosResult handle_read(void*, uint16_t handle, uint8_t*, uint16_t) {
  if (handle >= CONSOLE_HANDLES) return dos_failed(DOS_ERROR_INVALID_HANDLE);
  return DosResult{0};
}

DosResult handle_write(void* context, uint16_t handle, const uint8_t* buffer, uint16_t count) {
  if (handle >= CONSOLE_HANDLES) return dos_failed(DOS_ERROR_INVALID_HANDLE);
  for (uint16_t i = 0; i < count; ++i) of(context).teletype(buffer[i]);
  return DosResult{count};
}

// The console handles stay open: they are the page's own screen and keyboard.
DosResult handle_close(void*, uint16_t handle) {
  if (handle < CONSOLE_HANDLES) return DosResult{};
  return dos_failed(DOS_ERROR_INVALID_HANDLE);
}

// The module's one stack, from its base down to its end, as the toolchain
// laid it out; nothing else runs on it.
size_t stack_left(void*, const void* stack_pointer) {
  const uintptr_t end = emscripten_stack_get_end();
  const auto sp = reinterpret_cast<uintptr_t>(stack_pointer);
  return sp > end ? sp - end : 0;
}

}  // namespace

DosDevice web_dos_device(SimulatedPc& pc) {
  return DosDevice{&pc,   &console_output, &terminate, &device_information,
                   &handle_read, &handle_write, &handle_close,     &stack_left};
}
