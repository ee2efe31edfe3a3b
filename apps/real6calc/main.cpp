// real6calc: answers six-byte real requests, one a line, from the files
// named or standard input, on standard output.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <cstdio>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "real6calc/ending_signals.h"
#include "real6calc/request_io.h"
#include "real6calc/run_requests.h"

namespace {

// The help or the version.
int print(const CommandLine& line) {
  std::fputs(line.text.c_str(), stdout);
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return RUN_ALL_VALID;
  std::fprintf(stderr, "real6calc: %s: %s\n", line.failure, std::strerror(errno));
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

}  // namespace

int main(int argc, char** argv) {
  prepare_standard_streams();
  std::set_new_handler(&out_of_memory);
  // The arguments as UTF-8, kept for the run: the files point into them.
  std::vector<std::string> arguments = command_arguments(argc, argv);
  std::vector<char*> pointers{argc > 0 ? argv[0] : nullptr};
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  const CommandLine line =
      real6calc_command_line(static_cast<int>(pointers.size() - 1), pointers.data(), command_host());
  if (line.action == CommandAction::USAGE_ERROR) {
    std::fputs(line.text.c_str(), stderr);
    return USAGE_EXIT_CODE;
  }
  if (line.action != CommandAction::RUN) return print(line);
  catch_ending_signals();
  const int status = run_request_files(line.files, STDOUT_FILENO, STDERR_FILENO);
  if (end_requested()) end_as_requested();
  return status;
}
