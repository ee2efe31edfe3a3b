// normals: the program's main sequence on a simulated PC, driven from the
// terminal or the pipes this process was given.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string_view>
#include <unistd.h>

#include "exit_codes.h"
#include "failure_line.h"
#include "posix_run.h"
#include "run_program.h"

namespace {

constexpr char USAGE_LINE[] = "Usage: normals [-h | --help | -V | --version]\n";

constexpr char HELP[] =
    "Clears the screen, prints ten pseudo-random normal deviates (mean 100,\n"
    "standard deviation 10) and waits for one line of input; Enter ends it,\n"
    "Ctrl-C breaks off. Full-screen in a terminal, a plain transcript of the\n"
    "screen's rows when standard output is not one.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "Any other argument is a usage error (exit 2). See normals(1).\n";

// The exit code of a command line the program does not take.
constexpr int USAGE_EXIT_CODE = 2;

constexpr char VERSION[] = "normals " NORMALS_VERSION "\n" NORMALS_VERSION_NOTICE;

// `failure` is the one line on standard error when the text cannot be
// written, as for the screen.
int print(const char* first, const char* second, const char* failure) {
  std::fputs(first, stdout);
  if (second != nullptr) std::fputs(second, stdout);
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  write_failure_line(STDERR_FILENO, failure, errno);
  return OUTPUT_FAILED_EXIT_CODE;
}

int usage_error(std::string_view argument) {
  std::fprintf(stderr, "normals: unknown argument '%.*s'\n%sTry 'normals --help'.\n",
               static_cast<int>(argument.size()), argument.data(), USAGE_LINE);
  return USAGE_EXIT_CODE;
}

}  // namespace

int main(int argc, char** argv) {
  set_program_name(argc > 0 ? argv[0] : nullptr);
  // Past a file size limit a write fails with EFBIG and is reported as any
  // other write failure, instead of the signal ending the process silently.
  std::signal(SIGXFSZ, SIG_IGN);
  // The program itself reads no command line; help and version are answered
  // before it starts, the first of them that comes, and anything else is no
  // command line it takes.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      return print(USAGE_LINE, HELP, "cannot write the usage to standard output");
    }
    if (arg == "-V" || arg == "--version") {
      return print(VERSION, nullptr, "cannot write the version to standard output");
    }
    return usage_error(arg);
  }
  posix_run(&run_program);
}
