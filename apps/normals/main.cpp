// normals: the program's main sequence on a simulated PC, driven from the
// terminal or the pipes this process was given.
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <unistd.h>

#include "fd_io.h"
#include "host_main.h"
#include "run_program.h"

namespace {

constexpr char USAGE[] =
    "Usage: normals [--help | --version]\n"
    "Clears the screen, prints ten pseudo-random normal deviates (mean 100,\n"
    "standard deviation 10) and waits for one line of input; Enter ends it,\n"
    "Ctrl-C breaks off. Full-screen in a terminal, a plain transcript of the\n"
    "screen's rows when standard output is not one.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Any other argument is ignored. See normals(1).\n";

constexpr char VERSION[] = "normals " NORMALS_VERSION "\n" NORMALS_VERSION_NOTICE;

// The exit code of a screen, or here of standard output, that could not be
// written.
constexpr int OUTPUT_FAILED_EXIT_CODE = 101;

// `failure` is the one line on standard error when the text cannot be
// written, as for the screen.
int print(const char* text, const char* failure) {
  std::fputs(text, stdout);
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  write_failure_line(STDERR_FILENO, failure, errno);
  return OUTPUT_FAILED_EXIT_CODE;
}

}  // namespace

int main(int argc, char** argv) {
  // The program itself reads no command line; these two are answered before
  // it starts.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") return print(USAGE, "cannot write the usage to standard output");
    if (arg == "--version") return print(VERSION, "cannot write the version to standard output");
  }
  host_run(&run_program);
}
