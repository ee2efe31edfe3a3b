#include "posix_system/wake_event.h"

#include <cerrno>
#include <initializer_list>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool close_on_exec_non_blocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return fcntl(fd, F_SETFD, FD_CLOEXEC) == 0 && flags >= 0 &&
         fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

}  // namespace

// The self-pipe: a byte a wake-up.
bool open_wake_event(WakeEvent& e) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  if (!close_on_exec_non_blocking(fds[0]) || !close_on_exec_non_blocking(fds[1])) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  e.fd = fds[0];
  e.write_fd = fds[1];
  return true;
}

void close_wake_event(WakeEvent& e) {
  for (int* fd : {&e.fd, &e.write_fd}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

// A full pipe refuses the byte (EAGAIN), and is still ready to be read: the
// wake-up is not lost.
void wake(const WakeEvent& e) {
  const int saved_errno = errno;
  const unsigned char one = 1;
  while (write(e.write_fd, &one, 1) < 0 && errno == EINTR) {
  }
  errno = saved_errno;
}

// Read until it is empty, or a poll would see it ready again at once.
void drain(const WakeEvent& e) {
  unsigned char bytes[256];
  for (;;) {
    const ssize_t n = read(e.fd, bytes, sizeof bytes);
    if (n > 0 || (n < 0 && errno == EINTR)) continue;
    return;
  }
}
