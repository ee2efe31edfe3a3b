#include "posix/failure_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

namespace {

// The line written to a pipe, as the program named `argv0` writes it.
std::string failure_line_of(const char* argv0, const char* what, int error) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  set_program_name(argv0);
  write_failure_line(fds[1], what, error);
  set_program_name(nullptr);
  close(fds[1]);
  std::string line;
  char buffer[600];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) line.append(buffer, size_t(n));
  close(fds[0]);
  return line;
}

// The program's name is argv[0] without its directories, however it was
// started; without one (or an empty one) the line begins with what failed.
TEST(FailureLine, NamedByTheLastPartOfArgvZero) {
  const struct {
    const char* argv0;
    const char* line;
  } cases[] = {
      {"normals", "normals: cannot start: Too many open files\n"},
      {"./normals", "normals: cannot start: Too many open files\n"},
      {"/usr/local/bin/normals", "normals: cannot start: Too many open files\n"},
      {"build//normals-dynamic", "normals-dynamic: cannot start: Too many open files\n"},
      {"", "cannot start: Too many open files\n"},
      {nullptr, "cannot start: Too many open files\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(failure_line_of(c.argv0, "cannot start", EMFILE), c.line)
        << (c.argv0 != nullptr ? c.argv0 : "no argv[0]");
  }
}

TEST(FailureLine, AnErrorWithoutWordsSaysSo) {
  EXPECT_EQ(failure_line_of("normals", "cannot read standard input", 100000),
            "normals: cannot read standard input: unknown error\n");
}

// A line longer than the buffer is cut, and still ends the line.
TEST(FailureLine, ALongLineIsCutAndEnded) {
  const std::string what(1000, 'x');
  const std::string line = failure_line_of("normals", what.c_str(), EIO);
  EXPECT_EQ(line.size(), 512u);
  EXPECT_EQ(line.substr(0, 9), "normals: ");
  EXPECT_EQ(line.back(), '\n');
}

}  // namespace
