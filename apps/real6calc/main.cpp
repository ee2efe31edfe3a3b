// real6calc: answers six-byte real requests, one a line, from the files
// named or standard input, on standard output.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <cstdio>
#include <string_view>
#include <vector>

#include "request_io.h"
#include "run_requests.h"

namespace {

constexpr char USAGE_LINE[] = "Usage: real6calc [--help | --version] [FILE]...\n";

constexpr char HELP[] =
    "Answers six-byte real requests, one a line, from each FILE in order (\"-\"\n"
    "or none: standard input) on standard output, one answer line each, or\n"
    "\"invalid\" with the reason on standard error.\n"
    "\n"
    "Requests (V a value: 12 hex digits, exponent byte first; S a seed: 8 hex\n"
    "digits; W and D decimal integers):\n"
    "  add V V   sub V V   mul V V   div V V   mul10 V\n"
    "  text V D  field V W D  random S  normal V V S\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 every line answered, 1 some line invalid, 2 a file that\n"
    "could not be read, answers that could not be written, or a usage error.\n"
    "See real6calc(1).\n";

// Both macros must expand to string literals, which are joined with their neighbours into one
// array.
constexpr char VERSION[] = "real6calc " NORMALS_VERSION "\n" NORMALS_VERSION_NOTICE;

// Output is buffered, so a full disk may show only at the flush; ferror adds a failure that an
// earlier fputs already met. Success needs both to be clear.
int print(const char* first, const char* second) {
  std::fputs(first, stdout);
  if (second != nullptr) std::fputs(second, stdout);
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return RUN_ALL_VALID;
  std::fprintf(stderr, "real6calc: cannot write to standard output: %s\n", std::strerror(errno));
  return RUN_IO_FAILED;
}

// Memory the run needs and cannot get: one line and the failure's status,
// not an abort. Written without allocating.
void out_of_memory() {
  // The size less one leaves out the terminating NUL.
  constexpr char LINE[] = "real6calc: cannot get memory: Cannot allocate memory\n";
  const ssize_t ignored = write(STDERR_FILENO, LINE, sizeof LINE - 1);
  (void)ignored;
  // The handler must not return: operator new would try again and call it once more, without end.
  // _exit also skips destructors and stdio buffers.
  _exit(RUN_IO_FAILED);
}

// A string_view need not end in NUL, so the length is passed as the precision, which printf takes
// as an int.
int usage_error(std::string_view option) {
  std::fprintf(stderr, "real6calc: unknown option '%.*s'\n%sTry 'real6calc --help'.\n",
               static_cast<int>(option.size()), option.data(), USAGE_LINE);
  return RUN_IO_FAILED;
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before the option loop, so that help and version are written under the same stream
  // settings as answers.
  prepare_standard_streams();
  std::set_new_handler(&out_of_memory);
  std::vector<const char*> files;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // After "--" each argument is a file, so "-- --help" reads a file of that name. A lone "-" is
    // kept as a name, and so is an empty argument.
    if (options_ended || arg == "-" || !arg.starts_with('-')) {
      files.push_back(argv[i]);
    } else if (arg == "--") {
      options_ended = true;
    } else if (arg == "--help") {
      // Options act as soon as they are met, while files are only collected: "FILE --help" prints
      // the help and reads nothing.
      return print(USAGE_LINE, HELP);
    } else if (arg == "--version") {
      return print(VERSION, nullptr);
    } else {
      return usage_error(arg);
    }
  }
  return run_request_files(files, STDOUT_FILENO, STDERR_FILENO);
}
