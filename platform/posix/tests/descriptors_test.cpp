#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "posix/standard_descriptors.h"
#include "posix_system/wake_event.h"

namespace {

// In a child with the descriptors of `closed` shut: what the hold gives,
// checked there, reported by the exit code (0 when all is as expected).
int run_with_closed(unsigned closed) {
  const pid_t pid = fork();
  if (pid == 0) {
    for (int fd = 0; fd <= 2; ++fd) {
      if (closed & (1u << fd)) close(fd);
    }
    if (hold_standard_descriptors() != closed) _exit(1);
    for (int fd = 0; fd <= 2; ++fd) {
      struct stat st {};
      if (fstat(fd, &st) != 0) _exit(2);
      if ((closed & (1u << fd)) && !S_ISCHR(st.st_mode)) _exit(3);
    }
    // Whatever the host opens next must not land on a standard descriptor.
    WakeEvent p;
    if (!open_wake_event(p) || p.fd <= 2) _exit(4);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(StandardDescriptors, ClosedOnesAreHeldBeforeAnythingOpens) {
  const unsigned cases[] = {0,
                            HELD_STDIN,
                            HELD_STDOUT,
                            HELD_STDERR,
                            HELD_STDIN | HELD_STDERR,
                            HELD_STDIN | HELD_STDOUT | HELD_STDERR};
  for (unsigned closed : cases) EXPECT_EQ(run_with_closed(closed), 0) << "closed set " << closed;
}

}  // namespace
