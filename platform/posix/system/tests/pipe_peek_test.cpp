#include "posix_system/pipe_peek.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string read_all(int fd) {
  std::string text;
  char buffer[64];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
  return text;
}

struct PipePeekTest : ::testing::Test {
  PipePeek peek;
  int fds[2] = {-1, -1};
  void SetUp() override {
    if (!pipes_can_be_looked_at()) GTEST_SKIP() << "this system cannot look at a pipe";
    ASSERT_EQ(open_pipe_peek(peek), PipePeekOpen::OPENED);
    ASSERT_EQ(pipe(fds), 0);
  }
  void TearDown() override {
    close_pipe_peek(peek);
    for (const int fd : fds) {
      if (fd >= 0) close(fd);
    }
  }
};

// A look takes nothing: the same bytes, looked at twice, then read whole.
TEST_F(PipePeekTest, ALookLeavesTheBytesInThePipe) {
  ASSERT_EQ(write(fds[1], "abc", 3), 3);
  char seen[8] = {};
  ASSERT_EQ(peek_pipe(peek, fds[0], seen, 2), 2);
  EXPECT_EQ(std::string(seen, 2), "ab");
  ASSERT_EQ(peek_pipe(peek, fds[0], seen, sizeof seen), 3);
  EXPECT_EQ(std::string(seen, 3), "abc");
  close(fds[1]);
  fds[1] = -1;
  EXPECT_EQ(read_all(fds[0]), "abc");
}

// An empty pipe: EAGAIN while a writer is there, without waiting; the end
// of input once it is gone.
TEST_F(PipePeekTest, AnEmptyPipeWaitsForNothing) {
  char seen[8];
  errno = 0;
  EXPECT_EQ(peek_pipe(peek, fds[0], seen, sizeof seen), -1);
  EXPECT_EQ(errno, EAGAIN);
  close(fds[1]);
  fds[1] = -1;
  EXPECT_EQ(peek_pipe(peek, fds[0], seen, sizeof seen), 0);
}

// A descriptor that is no pipe cannot be looked at: EINVAL, on which the
// keyboard reads it a byte at a time.
TEST_F(PipePeekTest, NoPipeIsEinval) {
  char path[] = "/tmp/normals-peek-XXXXXX";
  const int file = mkstemp(path);
  ASSERT_GE(file, 0);
  unlink(path);
  ASSERT_EQ(write(file, "abc", 3), 3);
  lseek(file, 0, SEEK_SET);
  char seen[8];
  EXPECT_EQ(peek_pipe(peek, file, seen, sizeof seen), -1);
  EXPECT_EQ(errno, EINVAL);
  close(file);
}

// Where the system cannot look at a pipe, no look is tried.
TEST(PipePeek, WithoutTheSystemsHelpNothingOpens) {
  if (pipes_can_be_looked_at()) GTEST_SKIP() << "this system can look at a pipe";
  PipePeek peek;
  EXPECT_EQ(open_pipe_peek(peek), PipePeekOpen::UNSUPPORTED);
  EXPECT_EQ(peek.read_fd, -1);
  char seen[1];
  EXPECT_EQ(peek_pipe(peek, 0, seen, 1), -1);
  EXPECT_EQ(errno, EINVAL);
}

}  // namespace
