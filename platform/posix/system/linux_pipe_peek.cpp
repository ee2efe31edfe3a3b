/*
 * Looks at a pipe's bytes without taking them: tee duplicates them into a private pipe, which is
 * then read out into the caller's buffer.
 */
#include "posix_system/pipe_peek.h"

#include <cerrno>
#include <initializer_list>
#include <fcntl.h>
#include <unistd.h>

bool pipes_can_be_looked_at() { return true; }

PipePeekOpen open_pipe_peek(PipePeek& peek) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return PipePeekOpen::FAILED;
  peek.read_fd = fds[0];
  peek.write_fd = fds[1];
  return PipePeekOpen::OPENED;
}

void close_pipe_peek(PipePeek& peek) {
  for (int* fd : {&peek.read_fd, &peek.write_fd}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

ssize_t peek_pipe(const PipePeek& peek, int fd, void* buffer, size_t count) {
  ssize_t copied;
  do {
    copied = tee(fd, peek.write_fd, count, SPLICE_F_NONBLOCK);
  } while (copied < 0 && errno == EINTR);
  // 0 is the end of input; -1 keeps tee's errno, such as EAGAIN for an empty pipe.
  if (copied <= 0) return copied;
  // The copies are all in the host's pipe already: these reads never wait.
  auto* bytes = static_cast<unsigned char*>(buffer);
  size_t got = 0;
  // A read may stop short, and bytes left behind would come out ahead of the next look's.
  while (got < static_cast<size_t>(copied)) {
    const ssize_t n = read(peek.read_fd, bytes + got, static_cast<size_t>(copied) - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;
    got += static_cast<size_t>(n);
  }
  return copied;
}
