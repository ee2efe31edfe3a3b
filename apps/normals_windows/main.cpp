// normals.exe: the program's main sequence on a simulated PC, drawn in the
// Windows console or written as a transcript where standard output goes.
#include <windows.h>

#include <cstring>

#include "console_run.h"
#include "handle_io.h"
#include "run_program.h"

namespace {

constexpr char USAGE[] =
    "Usage: normals [--help | --version]\n"
    "Clears the screen, prints ten pseudo-random normal deviates (mean 100,\n"
    "standard deviation 10) and waits for one line of input; Enter ends it,\n"
    "Ctrl-C or Ctrl-Break breaks off. In the console it draws the screen, a\n"
    "plain transcript of the screen's rows when standard output is not one.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Any other argument is ignored.\n";

constexpr char VERSION[] = "normals " NORMALS_VERSION "\n";

constexpr int OUTPUT_FAILED_EXIT_CODE = 101;

// `failure` is the one line on standard error when the text cannot be
// written, as for the screen.
int print(const char* text, const char* failure) {
  const HandleWriteResult r = write_whole(GetStdHandle(STD_OUTPUT_HANDLE), text, std::strlen(text));
  if (r.error == 0) return 0;
  write_failure_line(GetStdHandle(STD_ERROR_HANDLE), failure, r.error);
  return OUTPUT_FAILED_EXIT_CODE;
}

}  // namespace

int main(int argc, char** argv) {
  // The program itself reads no command line; these two are answered before
  // it starts.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      return print(USAGE, "cannot write the usage to standard output");
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      return print(VERSION, "cannot write the version to standard output");
    }
  }
  console_run(&run_program);
}
