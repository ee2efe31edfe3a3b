// normals.exe: the program's main sequence on a simulated PC, drawn in the
// Windows console or written as a transcript where standard output goes.
#include <windows.h>

#include <string>

#include "command_line/command_line.h"
#include "platform/exit_codes.h"
#include "program/run_program.h"
#include "windows/console_run.h"
#include "windows/handle_io.h"

namespace {

// The help or the version; when it cannot be written, one line on standard
// error, as for the screen.
int print(const CommandLine& line) {
  const HandleWriteResult r =
      write_whole(GetStdHandle(STD_OUTPUT_HANDLE), line.text.data(), line.text.size());
  if (r.error == 0) return 0;
  write_failure_line(GetStdHandle(STD_ERROR_HANDLE), line.failure, r.error);
  return OUTPUT_FAILED_EXIT_CODE;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = normals_command_line(argc, argv, CommandHost{.slash_help = true});
  if (line.action == CommandAction::USAGE_ERROR) {
    write_whole(GetStdHandle(STD_ERROR_HANDLE), line.text.data(), line.text.size());
    return USAGE_EXIT_CODE;
  }
  if (line.action != CommandAction::RUN) return print(line);
  console_run(&run_program);
}
