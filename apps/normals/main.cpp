// normals: the program's main sequence on a simulated PC, driven from the
// terminal or the pipes this process was given.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "command_line.h"
#include "exit_codes.h"
#include "failure_line.h"
#include "posix_run.h"
#include "run_program.h"

namespace {

// `failure` is the one line on standard error when the text cannot be
// written, as for the screen.
int print(const std::string& text, const char* failure) {
  std::fputs(text.c_str(), stdout);
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  write_failure_line(STDERR_FILENO, failure, errno);
  return OUTPUT_FAILED_EXIT_CODE;
}

}  // namespace

int main(int argc, char** argv) {
  // Past a file size limit a write fails with EFBIG and is reported as any
  // other write failure, instead of the signal ending the process silently.
  std::signal(SIGXFSZ, SIG_IGN);
  const CommandLine line = normals_command_line(argc, argv, CommandHost{.manual_pages = true});
  switch (line.action) {
    case CommandAction::HELP:
      return print(line.text, "cannot write the usage to standard output");
    case CommandAction::VERSION:
      return print(line.text, "cannot write the version to standard output");
    case CommandAction::USAGE_ERROR:
      std::fputs(line.text.c_str(), stderr);
      return USAGE_EXIT_CODE;
    case CommandAction::RUN:
      break;
  }
  posix_run(&run_program);
}
