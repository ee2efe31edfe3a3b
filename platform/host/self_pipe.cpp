#include "self_pipe.h"

#include <cerrno>
#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

// An eventfd rather than a pipe: one descriptor, and cheaper to make.
bool open_self_pipe(SelfPipe& p) {
  p.fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  return p.fd >= 0;
}

void wake(const SelfPipe& p) {
  const int saved_errno = errno;
  const uint64_t one = 1;
  while (write(p.fd, &one, sizeof one) < 0 && errno == EINTR) {
  }
  errno = saved_errno;
}

void drain(const SelfPipe& p) {
  uint64_t count = 0;
  while (read(p.fd, &count, sizeof count) < 0 && errno == EINTR) {
  }
}
