/*
 * Answers DOS's handle, transcript and exit calls with the process's descriptors and the host's
 * transcript. posix_native_io hands out a table of plain functions plus the host's address, which
 * comes back to each as `context`. Transfers report a raw errno beside their byte count, and
 * dos_error turns such a number into DOS's own later.
 */
#include "posix/posix_dos.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "hosting/transcript.h"
#include "posix/dos_error_map.h"
#include "posix/fd_io.h"
#include "posix/posix_host.h"
#include "sim/simulated_pc.h"

namespace {

PosixHost& of(void* context) { return *static_cast<PosixHost*>(context); }

// -1 for a handle above 2, which the callers turn into closed, no console or EBADF: a read of
// handle 5 gives {0, EBADF} with no system call made.
int descriptor(const PosixHost& host, uint16_t handle) {
  switch (handle) {
    case 0: return host.input_fd;
    case 1: return host.output_fd;
    case 2: return host.error_fd;
    default: return -1;
  }
}

bool is_open(void* context, uint16_t handle) {
  const int fd = descriptor(of(context), handle);
  struct stat st{};
  return fd >= 0 && fstat(fd, &st) == 0;
}

bool is_console(void* context, uint16_t handle) {
  const int fd = descriptor(of(context), handle);
  return fd >= 0 && isatty(fd) != 0;
}

// A count of 0 with error 0 is the end of input, not a failure.
NativeTransfer read_handle(void* context, uint16_t handle, uint8_t* buffer, uint16_t count) {
  const int fd = descriptor(of(context), handle);
  if (fd < 0) return NativeTransfer{0, EBADF};
  const ssize_t n = read_some(fd, buffer, count);
  if (n < 0) return NativeTransfer{0, static_cast<uint32_t>(errno)};
  return NativeTransfer{static_cast<size_t>(n), 0};
}

NativeTransfer write_handle(void* context, uint16_t handle, const uint8_t* buffer,
                            uint16_t count) {
  const int fd = descriptor(of(context), handle);
  if (fd < 0) return NativeTransfer{0, EBADF};
  const FdWriteResult r = write_all(fd, buffer, count);
  return NativeTransfer{r.written, static_cast<uint32_t>(r.error)};
}

DosErrorMapping dos_error(uint32_t error, HandleCall call) {
  return dos_error_from_errno(static_cast<int>(error), call);
}

bool full_screen(void* context) { return of(context).full_screen; }
bool echoes_break(void* context) { return of(context).echoes_break; }

// Needs host.pc, which is null until posix_host_set_hooks has run. The call inside finds the
// transcript's own function by its Transcript argument.
void transcript_append(void* context, const uint8_t* bytes, uint16_t count) {
  PosixHost& host = of(context);
  posix_host_cursor_set(host);  // the rows above the cursor first
  transcript_append(host.transcript, screen_view(*host.pc), bytes, count);
}

void transcript_flush(void* context) { transcript_flush(of(context).transcript); }

void end(void* context, uint8_t exit_code) { posix_host_end(of(context), exit_code); }

size_t stack_left(void* context, const void* stack_pointer) {
  return thread_stack_left(of(context).stack, stack_pointer);
}

}  // namespace

// The entries go by position, and neighbours such as is_open and is_console share a signature, so
// a swapped pair would still compile.
NativeIo posix_native_io(PosixHost& host) {
  return NativeIo{&host, &is_open, &is_console, &read_handle, &write_handle, &dos_error,
                  &full_screen, &echoes_break, &transcript_append, &transcript_flush, &end,
                  &stack_left};
}
