#include "posix/posix_run.h"

#include <cerrno>
#include <cstdlib>
#include <new>
#include <optional>
#include <unistd.h>

#include "platform/platform.h"
#include "posix/fd_io.h"
#include "posix/posix_dos.h"
#include "posix/posix_host.h"
#include "posix/posix_signals.h"
#include "posix/screen_charset.h"
#include "posix/standard_descriptors.h"

namespace {

// Exit code of a run that could not set itself up.
constexpr int START_FAILED_EXIT_CODE = 1;

// The run's host, machine and DOS: static, not on the stack, so that the
// program's own stack check, not the host's start-up, decides what a small
// stack can hold; at namespace scope, so no guard of a local static runs.
PosixHost g_host;
ScreenCharset g_charset;  // built only for an 8-bit set
std::optional<SimulatedPc> g_pc;
std::optional<StandardDos> g_dos;
std::optional<Platform> g_platform;

// Memory the host or the machine needs and cannot get: one line and the
// start-up's failure, the terminal put back, instead of an abort.
void out_of_memory() {
  restore_terminal(g_host.modes);
  write_failure_line(STDERR_FILENO, "cannot get memory", ENOMEM);
  _exit(START_FAILED_EXIT_CODE);
}

}  // namespace

void posix_run(HostProgram program) {
  std::set_new_handler(&out_of_memory);
  g_host.charset = locale_charset(g_charset);
  // Signals wait until their handlers have a host and a machine to act on.
  block_posix_signals();
  // Before anything is opened, so nothing opened lands on 0, 1 or 2.
  const unsigned held = hold_standard_descriptors();
  if (!posix_host_open(g_host, held)) {
    write_failure_line(STDERR_FILENO, "cannot start", errno);
    _exit(START_FAILED_EXIT_CODE);
  }
  SimulatedPc& pc = g_pc.emplace(posix_machine_config(g_host));
  PcDos& dos = g_dos.emplace(pc, posix_native_io(g_host)).dos;
  posix_host_set_hooks_and_signals(g_host, pc);
  program(g_platform.emplace(Platform{dos, pc, pc}));
  // A program that comes back did not end through DOS: never a success.
  std::abort();
}
