// normals: the program's main sequence on a simulated PC, driven from the
// terminal or the pipes this process was given.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "command_line/command_line.h"
#include "platform/exit_codes.h"
#include "posix/failure_line.h"
#include "posix/posix_run.h"
#include "program/run_program.h"

namespace {

// The help or the version; when it cannot be written, one line on standard
// error, as for the screen.
int print(const CommandLine& line) {
  std::fputs(line.text.c_str(), stdout);
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  write_failure_line(STDERR_FILENO, line.failure, errno);
  return OUTPUT_FAILED_EXIT_CODE;
}

}  // namespace

int main(int argc, char** argv) {
  set_program_name(argc > 0 ? argv[0] : nullptr);
  // Past a file size limit a write fails with EFBIG and is reported as any
  // other write failure, instead of the signal ending the process silently.
  std::signal(SIGXFSZ, SIG_IGN);
  const CommandLine line = normals_command_line(argc, argv, CommandHost{.manual_pages = true});
  if (line.action == CommandAction::USAGE_ERROR) {
    std::fputs(line.text.c_str(), stderr);
    return USAGE_EXIT_CODE;
  }
  if (line.action != CommandAction::RUN) return print(line);
  posix_run(&run_program);
}
