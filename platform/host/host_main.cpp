#include "host_main.h"

#include <cerrno>
#include <cstdlib>
#include <new>
#include <unistd.h>

#include "fd_io.h"
#include "host.h"
#include "host_dos.h"
#include "host_signals.h"
#include "screen_charset.h"
#include "platform.h"
#include "standard_descriptors.h"

namespace {

// Exit code of a run that could not set itself up.
constexpr int START_FAILED_EXIT_CODE = 1;

Host* g_starting_host = nullptr;

// Memory the host or the machine needs and cannot get: one line and the
// start-up's failure, the terminal put back, instead of an abort.
void out_of_memory() {
  if (g_starting_host != nullptr) restore_terminal(*g_starting_host);
  write_failure_line(STDERR_FILENO, "cannot get memory", ENOMEM);
  _exit(START_FAILED_EXIT_CODE);
}

}  // namespace

void host_run(HostProgram program) {
  std::set_new_handler(&out_of_memory);
  use_locale_charset();
  // Signals wait until their handlers have a host and a machine to act on.
  block_host_signals();
  // Before anything is opened, so nothing opened lands on 0, 1 or 2.
  const unsigned held = hold_standard_descriptors();
  // Static, not on the stack: the program's own stack check, not the host's
  // start-up, must decide what a small stack can hold.
  static Host host;
  g_starting_host = &host;
  if (!host_open(host, held)) {
    write_failure_line(STDERR_FILENO, "cannot start", errno);
    _exit(START_FAILED_EXIT_CODE);
  }
  static SimulatedPc pc(host_machine_config(host));
  static HostDos dos(pc, host);
  host_attach(host, pc);
  static Platform platform{dos, pc, pc};
  program(platform);
  // A program that comes back did not end through DOS: never a success.
  std::abort();
}
