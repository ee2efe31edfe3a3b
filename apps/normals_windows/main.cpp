// normals.exe: the program's main sequence on a simulated PC, drawn in the
// Windows console or written as a transcript where standard output goes.
#include <windows.h>

#include <string>

#include "command_line.h"
#include "console_run.h"
#include "exit_codes.h"
#include "handle_io.h"
#include "run_program.h"

namespace {

// `failure` is the one line on standard error when the text cannot be
// written, as for the screen.
int print(const std::string& text, const char* failure) {
  const HandleWriteResult r = write_whole(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), text.size());
  if (r.error == 0) return 0;
  write_failure_line(GetStdHandle(STD_ERROR_HANDLE), failure, r.error);
  return OUTPUT_FAILED_EXIT_CODE;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = normals_command_line(argc, argv, CommandHost{.slash_help = true});
  switch (line.action) {
    case CommandAction::HELP:
      return print(line.text, "cannot write the usage to standard output");
    case CommandAction::VERSION:
      return print(line.text, "cannot write the version to standard output");
    case CommandAction::USAGE_ERROR:
      write_whole(GetStdHandle(STD_ERROR_HANDLE), line.text.data(), line.text.size());
      return USAGE_EXIT_CODE;
    case CommandAction::RUN:
      break;
  }
  console_run(&run_program);
}
