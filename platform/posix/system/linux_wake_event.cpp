#include "posix_system/wake_event.h"

#include <cerrno>
#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

// An eventfd rather than a pipe: one descriptor, and cheaper to make.
bool open_wake_event(WakeEvent& e) {
  e.fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  e.write_fd = e.fd;
  return e.fd >= 0;
}

void close_wake_event(WakeEvent& e) {
  if (e.fd >= 0) close(e.fd);
  e.fd = e.write_fd = -1;
}

void wake(const WakeEvent& e) {
  const int saved_errno = errno;
  const uint64_t one = 1;
  while (write(e.write_fd, &one, sizeof one) < 0 && errno == EINTR) {
  }
  errno = saved_errno;
}

// One read takes the whole count.
void drain(const WakeEvent& e) {
  uint64_t count = 0;
  while (read(e.fd, &count, sizeof count) < 0 && errno == EINTR) {
  }
}
