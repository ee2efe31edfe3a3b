#include "posix_dos.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "control_characters.h"
#include "dos_error_map.h"
#include "fd_io.h"
#include "posix_host.h"
#include "simulated_pc.h"
#include "transcript.h"

namespace {

constexpr uint16_t STANDARD_HANDLES = 5;  // 0..4 are DOS's; 3 and 4 are closed here
constexpr uint8_t BREAK_ECHO[] = {'^', 'C', CHAR_CR, CHAR_LF};

}  // namespace

PosixDos::PosixDos(SimulatedPc& pc, PosixHost& host) : PcDos(pc), host_(host) { watch_break_key(); }

void PosixDos::dos_check_break() {
  if (!take_pending_break()) return;
  // A transcript on the terminal that echoed the ^C itself gets the line end.
  const uint16_t echoed = host_.echoes_break ? 2 : 0;
  console_output(BREAK_ECHO + echoed, static_cast<uint16_t>(sizeof BREAK_ECHO - echoed));
  InterruptFrame frame{};
  frame.number = 0x23;
  pc().raise_interrupt(frame);
}

// The console device: the simulated screen when standard output is the
// terminal, else the transcript, after the rows it holds so far.
void PosixDos::console_output(const uint8_t* bytes, uint16_t count) {
  if (host_.full_screen) {
    for (uint16_t i = 0; i < count; ++i) pc().teletype(bytes[i]);
  } else {
    posix_host_cursor_set(host_);  // the rows above the cursor first
    transcript_append(host_.transcript, screen_view(pc()), bytes, count);
  }
}

int PosixDos::descriptor(uint16_t handle) const {
  switch (handle) {
    case 0: return host_.input_fd;
    case 1: return host_.output_fd;
    case 2: return host_.error_fd;
    default: return -1;
  }
}

// 06h: no break check.
void PosixDos::direct_console_output(uint8_t character) { console_output(&character, 1); }

void PosixDos::terminate(uint8_t exit_code) { posix_host_end(host_, exit_code); }

DosResult PosixDos::get_device_information(uint16_t handle) {
  dos_check_break();
  const int fd = descriptor(handle);
  struct stat st{};
  if (fd < 0 || fstat(fd, &st) != 0) return failed(DOS_ERROR_INVALID_HANDLE);
  if (isatty(fd)) return DosResult{handle == 0 ? CONSOLE_INPUT_INFO : CONSOLE_OUTPUT_INFO};
  return DosResult{DISK_FILE_INFO};
}

DosResult PosixDos::read_handle(uint16_t handle, uint8_t* buffer, uint16_t count) {
  dos_check_break();
  const int fd = descriptor(handle);
  if (fd < 0) return failed(DOS_ERROR_INVALID_HANDLE);
  const ssize_t n = read_some(fd, buffer, count);
  if (n < 0) return failed(dos_error_from_errno(errno, HandleCall::READ).error);
  return DosResult{static_cast<uint16_t>(n)};
}

DosResult PosixDos::write_handle(uint16_t handle, const uint8_t* buffer, uint16_t count) {
  dos_check_break();
  const int fd = descriptor(handle);
  if (fd < 0) return failed(DOS_ERROR_INVALID_HANDLE);
  // A standard handle on the full-screen terminal is the console device.
  if (host_.full_screen && isatty(fd)) {
    console_output(buffer, count);
    return DosResult{count};
  }
  if (!host_.full_screen) transcript_flush(host_.transcript);
  const FdWriteResult r = write_all(fd, buffer, count);
  if (r.error == 0) return DosResult{count};
  const DosErrorMapping mapped = dos_error_from_errno(r.error, HandleCall::WRITE);
  if (mapped.short_count) return DosResult{static_cast<uint16_t>(r.written)};
  return failed(mapped.error);
}

// The standard handles stay open: they are the host's own screen and keyboard.
DosResult PosixDos::close_handle(uint16_t handle) {
  dos_check_break();
  if (handle < STANDARD_HANDLES) return DosResult{};
  return failed(DOS_ERROR_INVALID_HANDLE);
}

size_t PosixDos::stack_left(const void* stack_pointer) { return thread_stack_left(stack_, stack_pointer); }
