#include "posix/standard_descriptors.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

unsigned hold_standard_descriptors() {
  // One poll asks after all three: a closed descriptor answers POLLNVAL.
  // Should the poll itself fail, each is asked on its own.
  pollfd fds[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  const int answered = poll(fds, 3, 0);
  if (answered == 0) return 0;
  unsigned held = 0;
  for (int fd = 0; fd <= 2; ++fd) {
    const bool closed = answered > 0 ? (fds[fd].revents & POLLNVAL) != 0
                                     : fcntl(fd, F_GETFD) == -1 && errno == EBADF;
    if (!closed) continue;
    // The lowest free descriptor is `fd` itself, since the lower ones are open.
    int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened < 0) continue;
    if (opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
    held |= 1u << fd;
  }
  return held;
}
