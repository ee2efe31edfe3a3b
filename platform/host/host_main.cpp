#include "host_main.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

#include "fd_io.h"
#include "host.h"
#include "host_dos.h"
#include "host_signals.h"
#include "platform.h"
#include "standard_descriptors.h"

void host_run(HostProgram program) {
  // Signals wait until their handlers have a host and a machine to act on.
  block_host_signals();
  // Before anything is opened, so nothing opened lands on 0, 1 or 2.
  const unsigned held = hold_standard_descriptors();
  Host host;
  if (!host_open(host, held)) {
    write_failure_line(STDERR_FILENO, "cannot start", errno);
    _exit(1);
  }
  SimulatedPc pc(host_machine_config(host));
  HostDos dos(pc, host);
  host_attach(host, pc);
  Platform platform{dos, pc, pc};
  program(platform);
  // A program that comes back did not end through DOS: never a success.
  std::abort();
}
