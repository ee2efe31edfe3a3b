/*
 * Adapts a ConsoleHost to NativeIo, a table of plain function pointers. windows_native_io stores
 * the host's address as the context, and the callbacks that need the host cast it back through
 * of(). Reads and writes map handle numbers 0 to 2 to the host's handles and return a byte count
 * with a Win32 error code, 0 meaning success.
 */
#include "windows/windows_dos.h"

#include "sim/simulated_pc.h"
#include "windows/console_host.h"
#include "windows/handle_io.h"
#include "windows/thread_stack_limits.h"

namespace {

ConsoleHost& of(void* context) { return *static_cast<ConsoleHost*>(context); }

HANDLE handle_of(const ConsoleHost& host, uint16_t handle) {
  switch (handle) {
    case 0: return host.input;
    case 1: return host.output;
    case 2: return host.error;
    default: return INVALID_HANDLE_VALUE;
  }
}

// Win32 uses both values for a missing standard handle: INVALID_HANDLE_VALUE for a failed lookup,
// null for a process that has none.
bool valid(HANDLE h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }

bool is_open(void* context, uint16_t handle) {
  const HANDLE h = handle_of(of(context), handle);
  return valid(h) && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

bool is_console(void* context, uint16_t handle) {
  DWORD mode = 0;
  // GetConsoleMode fails for files, pipes and INVALID_HANDLE_VALUE alike, so its success alone
  // tells a console and no valid() test is needed.
  return GetConsoleMode(handle_of(of(context), handle), &mode) != 0;
}

NativeTransfer read_handle(void* context, uint16_t handle, uint8_t* buffer, uint16_t count) {
  const HANDLE h = handle_of(of(context), handle);
  if (!valid(h)) return NativeTransfer{0, ERROR_INVALID_HANDLE};
  DWORD n = 0;
  // At the end of a file ReadFile succeeds with n = 0, so end of input is 0 bytes with error 0.
  if (ReadFile(h, buffer, count, &n, nullptr)) return NativeTransfer{n, 0};
  // A pipe whose writer has gone is at its end.
  const DWORD error = GetLastError();
  return NativeTransfer{0, error == ERROR_BROKEN_PIPE ? 0 : error};
}

NativeTransfer write_handle(void* context, uint16_t handle, const uint8_t* buffer,
                            uint16_t count) {
  const HANDLE h = handle_of(of(context), handle);
  if (!valid(h)) return NativeTransfer{0, ERROR_INVALID_HANDLE};
  const HandleWriteResult r = write_whole(h, buffer, count);
  return NativeTransfer{r.written, r.error};
}

DosErrorMapping dos_error(uint32_t error, HandleCall call) {
  // Only WRITE is told apart; every other kind of call shares one mapping.
  return dos_error_of(error, call == HandleCall::WRITE);
}

bool full_screen(void* context) { return of(context).full_screen; }
// The console's own line mode shows no ^C of its own in a transcript.
bool echoes_break(void*) { return false; }

void transcript_append(void* context, const uint8_t* bytes, uint16_t count) {
  ConsoleHost& host = of(context);
  console_host_cursor_set(host);  // the rows above the cursor first
  transcript_append(host.transcript, screen_view(*host.pc), bytes, count);
}

void transcript_flush(void* context) { transcript_flush(of(context).transcript); }

void end(void* context, uint8_t exit_code) { console_host_end(of(context), exit_code); }

size_t stack_left(void*, const void* stack_pointer) { return thread_stack_left(stack_pointer); }

}  // namespace

// The result keeps a pointer to host, so host has to outlive it.
NativeIo windows_native_io(ConsoleHost& host) {
  // Matched by position: is_open and is_console have the same signature, as do full_screen and
  // echoes_break, so swapping either pair would still compile.
  return NativeIo{&host, &is_open, &is_console, &read_handle, &write_handle, &dos_error,
                  &full_screen, &echoes_break, &transcript_append, &transcript_flush, &end,
                  &stack_left};
}
