// The terminal closed under the waiting program (its window shut): it ends,
// never with 0 and never hanging on a terminal that is gone. Which comes
// first is the kernel's race: the hangup signal (its own status), or the
// failed read and write (the end of input, then a screen that could not be
// written).
#include <csignal>

#include "faults_tests/fault_fixture.h"

namespace {

TEST(TerminalGone, ClosedTerminalNeverEndsWithZero) {
  REQUIRE_PROGRAM();
  PtyProgram p;
  ASSERT_TRUE(start_waiting(p, 80, 25)) << screen_dump(p.screen);
  // The test keeps its slave descriptor; closing the master hangs up all the same.
  close(p.master);
  p.master = -1;
  const ExitStatus status = wait_exit(p.child, -1, E2E_TIMEOUT_MS, {});
  ASSERT_TRUE(status.ended) << "still running after its terminal closed";
  if (status.exited) {
    EXPECT_NE(status.code, 0);
  } else {
    EXPECT_EQ(status.signal, SIGHUP);
  }
}

}  // namespace
