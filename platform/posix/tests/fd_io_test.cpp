/*
 * Runs write_all against descriptors that refuse or delay bytes, with read_some draining the other
 * end in the last test. The result carries both the bytes taken and the errno that stopped the
 * write, 0 when all went out.
 */
#include "posix/fd_io.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

TEST(FdIo, FullDeviceStopsWithEnospc) {
  const int fd = open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  const FdWriteResult r = write_all(fd, "abc", 3);
  EXPECT_EQ(r.written, 0u);
  EXPECT_EQ(r.error, ENOSPC);
  close(fd);
}

TEST(FdIo, ClosedPipeStopsWithEpipe) {
  // With the default action, writing to a pipe without a reader would end the test process before
  // EPIPE came back.
  signal(SIGPIPE, SIG_IGN);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  const FdWriteResult r = write_all(fds[1], "abc", 3);
  EXPECT_EQ(r.error, EPIPE);
  close(fds[1]);
}

// More than a pipe holds, into a non-blocking descriptor: the writer waits
// for the reader instead of giving up on EAGAIN.
TEST(FdIo, NonBlockingPipeTakesEverything) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  fcntl(fds[1], F_SETFL, O_NONBLOCK);
  std::vector<char> data(1 << 20, 'x');
  size_t got = 0;
  std::thread reader([&] {
    char buffer[4096];
    ssize_t n;
    while ((n = read_some(fds[0], buffer, sizeof buffer)) > 0) got += size_t(n);
  });
  const FdWriteResult r = write_all(fds[1], data.data(), data.size());
  // The reader's loop ends only at end of file, so this close must come before the join.
  close(fds[1]);
  reader.join();
  close(fds[0]);
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.written, data.size());
  EXPECT_EQ(got, data.size());
}

}  // namespace
