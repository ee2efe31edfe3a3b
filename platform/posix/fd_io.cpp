#include "posix/fd_io.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace {

// Blocks until `fd` is ready for `events`; used only after EAGAIN.
void wait_ready(int fd, short events) {
  pollfd p{fd, events, 0};
  while (poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}

}  // namespace

FdWriteResult write_all(int fd, const void* data, size_t count) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  FdWriteResult result;
  while (result.written < count) {
    ssize_t n = write(fd, bytes + result.written, count - result.written);
    if (n > 0) {
      result.written += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      wait_ready(fd, POLLOUT);
    } else {
      // A zero-byte write of a non-empty request means the device is full.
      result.error = n < 0 ? errno : ENOSPC;
      break;
    }
  }
  return result;
}

ssize_t read_some(int fd, void* buffer, size_t count) {
  for (;;) {
    ssize_t n = read(fd, buffer, count);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      wait_ready(fd, POLLIN);
      continue;
    }
    return -1;
  }
}
