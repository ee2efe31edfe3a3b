// Keys from a terminal, output that cannot be written (`normals >/dev/full`
// at a prompt, or into a pipe whose reader is gone): the program still takes
// its line from the terminal's cooked mode, ends with 101, and never touches
// the terminal's modes.
#include <fcntl.h>
#include <pty.h>

#include "fault_fixture.h"

namespace {

TEST(UnwritableOutput, KeysFromATerminalStillEndTheRunNonZero) {
  REQUIRE_PROGRAM();
  signal(SIGPIPE, SIG_IGN);
  for (const bool full_device : {true, false}) {
    const char* name = full_device ? "/dev/full" : "closed pipe";
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0) << name;
    termios before{};
    tcgetattr(slave, &before);
    int output = -1;
    if (full_device) {
      output = open("/dev/full", O_WRONLY);
    } else {
      int p[2];
      ASSERT_EQ(pipe(p), 0);
      close(p[0]);  // nobody reads
      output = p[1];
    }
    Child child;
    ASSERT_TRUE(start_with_descriptors(child, slave, output, slave)) << name;
    close(output);
    fcntl(master, F_SETFL, O_NONBLOCK);
    // The terminal's line discipline holds the line until the program reads it.
    type_all(master, "abc\r", E2E_TIMEOUT_MS);
    const ExitStatus status = run_to_end(child, master, [](std::string_view) {});
    termios after{};
    tcgetattr(slave, &after);
    close(slave);
    close(master);
    ASSERT_TRUE(status.ended) << name;
    EXPECT_TRUE(status.exited) << name << ": signal " << status.signal;
    EXPECT_EQ(status.code, 101) << name;
    EXPECT_TRUE(same_modes(after, before)) << name << ": terminal modes changed";
  }
}

}  // namespace
