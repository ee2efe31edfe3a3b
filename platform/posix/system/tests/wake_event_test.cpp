#include "posix_system/wake_event.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include <gtest/gtest.h>

namespace {

bool ready(const WakeEvent& e, int timeout_ms = 0) {
  pollfd p{e.fd, POLLIN, 0};
  return poll(&p, 1, timeout_ms) == 1 && (p.revents & POLLIN) != 0;
}

struct WakeEventTest : ::testing::Test {
  WakeEvent event;
  void SetUp() override { ASSERT_TRUE(open_wake_event(event)); }
  void TearDown() override { close_wake_event(event); }
};

// However many wake-ups come before a drain, far more than a pipe holds
// among them, none blocks and one drain takes them all: the next poll waits.
TEST_F(WakeEventTest, EveryWakeWakesAndOneDrainTakesThemAll) {
  EXPECT_FALSE(ready(event)) << "ready before any wake";
  for (const int wakes : {1, 2, 100000}) {
    SCOPED_TRACE(std::to_string(wakes) + " wakes");
    for (int i = 0; i < wakes; ++i) wake(event);
    EXPECT_TRUE(ready(event));
    drain(event);
    EXPECT_FALSE(ready(event)) << "ready again after the drain";
  }
  drain(event);  // an empty one neither blocks nor fails
  EXPECT_FALSE(ready(event));
}

TEST_F(WakeEventTest, WakeKeepsErrno) {
  errno = EDOM;
  wake(event);
  EXPECT_EQ(errno, EDOM);
}

// Nothing of the host leaks into a program it starts, and neither end can
// block a signal handler or the main flow.
TEST_F(WakeEventTest, BothEndsCloseOnExecAndNonBlocking) {
  for (const int fd : {event.fd, event.write_fd}) {
    EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << "descriptor " << fd;
    EXPECT_NE(fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "descriptor " << fd;
  }
}

// A poll that waits with no limit ends when another thread wakes it.
TEST_F(WakeEventTest, WakeEndsAWaitingPoll) {
  std::thread waker([&] { wake(event); });
  EXPECT_TRUE(ready(event, 30000));
  waker.join();
}

}  // namespace
