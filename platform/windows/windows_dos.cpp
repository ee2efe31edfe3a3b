#include "windows_dos.h"

#include "console_host.h"
#include "control_characters.h"
#include "handle_io.h"
#include "simulated_pc.h"
#include "thread_stack_limits.h"

namespace {

constexpr uint16_t STANDARD_HANDLES = 5;  // 0..4 are DOS's; 3 and 4 are closed here
constexpr uint8_t BREAK_ECHO[] = {'^', 'C', CHAR_CR, CHAR_LF};

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

WindowsDos::WindowsDos(SimulatedPc& pc, ConsoleHost& host) : PcDos(pc), host_(host) {
  watch_break_key();
}

void WindowsDos::dos_check_break() {
  if (!take_pending_break()) return;
  console_output(BREAK_ECHO, sizeof BREAK_ECHO);
  InterruptFrame frame{};
  frame.number = 0x23;
  raise_interrupt(frame);
}

// The console device: the simulated screen when standard output is the
// console, else the transcript, after the rows it holds so far.
void WindowsDos::console_output(const uint8_t* bytes, uint16_t count) {
  if (host_.full_screen) {
    for (uint16_t i = 0; i < count; ++i) pc().teletype(bytes[i]);
  } else {
    console_host_cursor_set(host_);  // the rows above the cursor first
    transcript_append(host_.transcript, screen_view(pc()), bytes, count);
  }
}

void* WindowsDos::handle_of(uint16_t handle) const {
  switch (handle) {
    case 0: return host_.input;
    case 1: return host_.output;
    case 2: return host_.error;
    default: return INVALID_HANDLE_VALUE;
  }
}

// 06h: no break check.
void WindowsDos::direct_console_output(uint8_t character) { console_output(&character, 1); }

void WindowsDos::terminate(uint8_t exit_code) { console_host_end(host_, exit_code); }

DosResult WindowsDos::get_device_information(uint16_t handle) {
  dos_check_break();
  const HANDLE h = handle_of(handle);
  if (h == INVALID_HANDLE_VALUE || h == nullptr || GetFileType(h) == FILE_TYPE_UNKNOWN) {
    return failed(DOS_ERROR_INVALID_HANDLE);
  }
  if (is_console(h)) return DosResult{handle == 0 ? CONSOLE_INPUT_INFO : CONSOLE_OUTPUT_INFO};
  return DosResult{DISK_FILE_INFO};
}

DosResult WindowsDos::read_handle(uint16_t handle, uint8_t* buffer, uint16_t count) {
  dos_check_break();
  const HANDLE h = handle_of(handle);
  if (h == INVALID_HANDLE_VALUE || h == nullptr) return failed(DOS_ERROR_INVALID_HANDLE);
  DWORD n = 0;
  if (!ReadFile(h, buffer, count, &n, nullptr)) {
    // A pipe whose writer has gone is at its end.
    if (GetLastError() == ERROR_BROKEN_PIPE) return DosResult{0};
    return failed(dos_error_of(GetLastError(), false).error);
  }
  return DosResult{static_cast<uint16_t>(n)};
}

DosResult WindowsDos::write_handle(uint16_t handle, const uint8_t* buffer, uint16_t count) {
  dos_check_break();
  const HANDLE h = handle_of(handle);
  if (h == INVALID_HANDLE_VALUE || h == nullptr) return failed(DOS_ERROR_INVALID_HANDLE);
  // A standard handle on the console the screen is drawn in is the console device.
  if (host_.full_screen && is_console(h)) {
    console_output(buffer, count);
    return DosResult{count};
  }
  if (!host_.full_screen) transcript_flush(host_.transcript);
  const HandleWriteResult r = write_whole(h, buffer, count);
  if (r.error == 0) return DosResult{count};
  const DosErrorOfHandle mapped = dos_error_of(r.error, true);
  if (mapped.short_count) return DosResult{static_cast<uint16_t>(r.written)};
  return failed(mapped.error);
}

// The standard handles stay open: they are the host's own screen and keyboard.
DosResult WindowsDos::close_handle(uint16_t handle) {
  dos_check_break();
  if (handle < STANDARD_HANDLES) return DosResult{};
  return failed(DOS_ERROR_INVALID_HANDLE);
}

size_t WindowsDos::stack_left(const void* stack_pointer) { return thread_stack_left(stack_pointer); }
