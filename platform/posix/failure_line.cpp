#include "posix/failure_line.h"

#include <cstddef>

#include "posix/fd_io.h"
#include "posix_system/error_text.h"

namespace {

// Process-wide as argv is: a failure line may be written before the run
// has a host, or from a signal handler.
const char* g_program_name = nullptr;

}  // namespace

// As the shell showed it, without its directories.
void set_program_name(const char* argv0) {
  const char* name = argv0;
  if (name != nullptr) {
    for (const char* c = argv0; *c != '\0'; ++c) {
      if (*c == '/') name = c + 1;
    }
  }
  g_program_name = name;
}

void write_failure_line(int fd, const char* what, int error) {
  // No allocation: the line may tell that there is no memory.
  char line[512];
  size_t length = 0;
  auto append = [&](const char* part) {
    if (part == nullptr) part = "unknown error";
    while (*part != '\0' && length < sizeof line - 1) line[length++] = *part++;
  };
  // No name (an empty argv[0], as the kernel gives an exec without one):
  // the line begins with what failed, not with ": ".
  if (g_program_name != nullptr && *g_program_name != '\0') {
    append(g_program_name);
    append(": ");
  }
  append(what);
  append(": ");
  append(error_text(error));
  line[length++] = '\n';
  write_all(fd, line, length);
}
