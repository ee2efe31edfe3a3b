#include "hosting/standard_dos.h"

#include "platform/control_characters.h"
#include "sim/simulated_pc.h"

namespace {

constexpr uint16_t STANDARD_HANDLES = 5;  // 0..4 are DOS's; 3 and 4 are closed here
constexpr uint16_t NATIVE_HANDLES = 3;    // 0..2 are the host's
constexpr uint8_t BREAK_ECHO[] = {'^', 'C', CHAR_CR, CHAR_LF};

StandardDos& of(void* context) { return *static_cast<StandardDos*>(context); }

// The console device: the simulated screen when standard output is the
// console the screen is drawn on, else the transcript, after the rows it
// holds so far.
void console_output(StandardDos& d, const uint8_t* bytes, uint16_t count) {
  if (d.io.full_screen(d.io.context)) {
    for (uint16_t i = 0; i < count; ++i) d.dos.pc().teletype(bytes[i]);
  } else {
    d.io.transcript_append(d.io.context, bytes, count);
  }
}

// As DOS does on a handle call: a pending break echoes ^C and raises 23h.
void check_break(StandardDos& d) {
  if (!d.dos.consume_pending_break()) return;
  // A transcript on the terminal that echoed the ^C itself gets the line end.
  const uint16_t echoed = d.io.echoes_break(d.io.context) ? 2 : 0;
  console_output(d, BREAK_ECHO + echoed, static_cast<uint16_t>(sizeof BREAK_ECHO - echoed));
  InterruptFrame frame{};
  frame.number = 0x23;
  d.dos.raise_interrupt(frame);
}

// 06h: no break check.
void direct_console_output(void* context, uint8_t character) {
  console_output(of(context), &character, 1);
}

void terminate(void* context, uint8_t exit_code) {
  StandardDos& d = of(context);
  d.io.end(d.io.context, exit_code);
}

DosResult device_information(void* context, uint16_t handle) {
  StandardDos& d = of(context);
  check_break(d);
  if (handle >= NATIVE_HANDLES || !d.io.is_open(d.io.context, handle)) {
    return dos_failed(DOS_ERROR_INVALID_HANDLE);
  }
  if (d.io.is_console(d.io.context, handle)) {
    return DosResult{handle == 0 ? CONSOLE_INPUT_INFO : CONSOLE_OUTPUT_INFO};
  }
  return DosResult{DISK_FILE_INFO};
}

DosResult handle_read(void* context, uint16_t handle, uint8_t* buffer, uint16_t count) {
  StandardDos& d = of(context);
  check_break(d);
  if (handle >= NATIVE_HANDLES) return dos_failed(DOS_ERROR_INVALID_HANDLE);
  const NativeTransfer r = d.io.read(d.io.context, handle, buffer, count);
  if (r.error != 0) return dos_failed(d.io.dos_error(r.error, HandleCall::READ).error);
  return DosResult{static_cast<uint16_t>(r.count)};
}

DosResult handle_write(void* context, uint16_t handle, const uint8_t* buffer, uint16_t count) {
  StandardDos& d = of(context);
  check_break(d);
  if (handle >= NATIVE_HANDLES) return dos_failed(DOS_ERROR_INVALID_HANDLE);
  const bool full_screen = d.io.full_screen(d.io.context);
  // A standard handle on the console the screen is drawn on is the console device.
  if (full_screen && d.io.is_console(d.io.context, handle)) {
    console_output(d, buffer, count);
    return DosResult{count};
  }
  if (!full_screen) d.io.transcript_flush(d.io.context);
  const NativeTransfer r = d.io.write_all(d.io.context, handle, buffer, count);
  if (r.error == 0) return DosResult{count};
  const DosErrorMapping mapped = d.io.dos_error(r.error, HandleCall::WRITE);
  if (mapped.short_count) return DosResult{static_cast<uint16_t>(r.count)};
  return dos_failed(mapped.error);
}

// The standard handles stay open: they are the host's own screen and keyboard.
DosResult handle_close(void* context, uint16_t handle) {
  check_break(of(context));
  if (handle < STANDARD_HANDLES) return DosResult{};
  return dos_failed(DOS_ERROR_INVALID_HANDLE);
}

size_t stack_left(void* context, const void* stack_pointer) {
  StandardDos& d = of(context);
  return d.io.stack_left(d.io.context, stack_pointer);
}

DosDevice standard_device(StandardDos& d) {
  return DosDevice{&d,    &direct_console_output, &terminate, &device_information,
                   &handle_read, &handle_write, &handle_close,     &stack_left};
}

}  // namespace

StandardDos::StandardDos(SimulatedPc& pc, const NativeIo& native)
    : io(native), dos(pc, standard_device(*this)) {
  dos.watch_break_key();
}
