// Keys from a terminal, output that cannot be written (`normals >/dev/full`
// at a prompt, or into a pipe whose reader is gone): the program still takes
// its line, ends with a non-zero code, and gives the terminal back its modes.
#include <fcntl.h>
#include <pty.h>

#include <thread>

#include "fault_fixture.h"

namespace {

// Polls the terminal's modes until the program has put it in raw mode, so
// that a CR typed after it is not turned into LF by the line discipline.
bool wait_for_raw_mode(int slave, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    termios t{};
    tcgetattr(slave, &t);
    if ((t.c_lflag & ICANON) == 0) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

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
    const bool raw = wait_for_raw_mode(slave, E2E_TIMEOUT_MS);
    if (raw) type_all(master, "abc\r", E2E_TIMEOUT_MS);
    const ExitStatus status = run_to_end(child, master, [](std::string_view) {});
    termios after{};
    tcgetattr(slave, &after);
    close(slave);
    close(master);
    EXPECT_TRUE(raw) << name << ": the terminal never went into raw mode";
    ASSERT_TRUE(status.ended) << name;
    EXPECT_TRUE(status.exited) << name << ": signal " << status.signal;
    EXPECT_NE(status.code, 0) << name;
    EXPECT_TRUE(same_modes(after, before)) << name << ": terminal modes changed";
  }
}

}  // namespace
