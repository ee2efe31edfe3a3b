// normals.exe: the program's main sequence on a simulated PC, drawn in the
// Windows console or written as a transcript where standard output goes.
#include <windows.h>

#include <string>

#include "console_run.h"
#include "exit_codes.h"
#include "handle_io.h"
#include "run_program.h"

namespace {

constexpr char USAGE_LINE[] = "Usage: normals [-h | --help | -V | --version]\n";

constexpr char HELP[] =
    "Clears the screen, prints ten pseudo-random normal deviates (mean 100,\n"
    "standard deviation 10) and waits for one line of input; Enter ends it,\n"
    "Ctrl-C or Ctrl-Break breaks off. In the console it draws the screen, a\n"
    "plain transcript of the screen's rows when standard output is not one.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "Any other argument is a usage error (exit 2).\n";

constexpr char VERSION[] = "normals " NORMALS_VERSION "\n" NORMALS_VERSION_NOTICE;

// The exit code of a command line the program does not take.
constexpr int USAGE_EXIT_CODE = 2;

// `failure` is the one line on standard error when the text cannot be
// written, as for the screen.
int print(const std::string& text, const char* failure) {
  const HandleWriteResult r = write_whole(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), text.size());
  if (r.error == 0) return 0;
  write_failure_line(GetStdHandle(STD_ERROR_HANDLE), failure, r.error);
  return OUTPUT_FAILED_EXIT_CODE;
}

int usage_error(const char* argument) {
  const std::string text = std::string("normals: unknown argument '") + argument + "'\n" +
                           USAGE_LINE + "Try 'normals --help'.\n";
  write_whole(GetStdHandle(STD_ERROR_HANDLE), text.data(), text.size());
  return USAGE_EXIT_CODE;
}

}  // namespace

int main(int argc, char** argv) {
  // The program itself reads no command line; help and version are answered
  // before it starts, and anything else is no command line it takes.
  if (argc > 1) {
    const std::string arg = argv[1];
    if (arg == "-h" || arg == "--help") {
      return print(std::string(USAGE_LINE) + HELP, "cannot write the usage to standard output");
    }
    if (arg == "-V" || arg == "--version") {
      return print(VERSION, "cannot write the version to standard output");
    }
    return usage_error(argv[1]);
  }
  console_run(&run_program);
}
