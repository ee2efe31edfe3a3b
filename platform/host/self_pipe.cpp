#include "self_pipe.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

bool open_self_pipe(SelfPipe& p) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  p.read_fd = fds[0];
  p.write_fd = fds[1];
  return true;
}

void wake(const SelfPipe& p) {
  const int saved_errno = errno;
  const char byte = 1;
  while (write(p.write_fd, &byte, 1) < 0 && errno == EINTR) {
  }
  errno = saved_errno;
}

void drain(const SelfPipe& p) {
  char bytes[64];
  for (;;) {
    ssize_t n = read(p.read_fd, bytes, sizeof bytes);
    if (n > 0) continue;
    if (n < 0 && errno == EINTR) continue;
    break;
  }
}
