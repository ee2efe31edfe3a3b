// Keys from a terminal, output that cannot be written (`normals >/dev/full`
// at a prompt, or into a pipe whose reader is gone): the program still takes
// its line from the terminal's cooked mode, ends with 101, and never touches
// the terminal's modes.
#include <fcntl.h>
#include <pty.h>

#include "faults_tests/fault_fixture.h"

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

namespace {

// An output that fails at its first write ends the run there, with its line
// on the terminal and 101, before any key is typed: no input is sent, and
// the run must end by itself within the deadline. So does a pipe whose
// reader takes the first write and leaves while the program waits for a key.
TEST(UnwritableOutput, FirstFailedWriteEndsTheRunWithoutInput) {
  REQUIRE_PROGRAM();
  signal(SIGPIPE, SIG_IGN);
  const struct {
    const char* name;
    const char* line;  // after the program's name
  } cases[] = {
      {"/dev/full", ": cannot write the transcript to standard output: No space left on device"},
      {"closed", ": cannot write the transcript to standard output: Bad file descriptor"},
      {"closed pipe", ": cannot write the transcript to standard output: Broken pipe"},
      {"pipe read once", ": cannot write the transcript to standard output: Broken pipe"},
      {"terminal read-only", ": cannot write the screen to the terminal: Bad file descriptor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios before{};
    tcgetattr(slave, &before);
    int output = -1;
    int reader = -1;
    if (std::string(c.name) == "/dev/full") {
      output = open("/dev/full", O_WRONLY);
    } else if (std::string(c.name) == "closed pipe") {
      int p[2];
      ASSERT_EQ(pipe(p), 0);
      close(p[0]);  // nobody reads
      output = p[1];
    } else if (std::string(c.name) == "pipe read once") {
      int p[2];
      ASSERT_EQ(pipe(p), 0);
      reader = p[0];
      output = p[1];
    } else if (std::string(c.name) == "terminal read-only") {
      output = open(ptsname(master), O_RDONLY | O_NOCTTY);
    }
    Child child;
    StartOptions options;
    options.controlling_terminal = true;
    ASSERT_TRUE(start_with_descriptors(child, slave, output, slave, options));
    if (output >= 0) close(output);
    fcntl(master, F_SETFL, O_NONBLOCK);
    if (reader >= 0) {
      // One chunk, the first write's, then the reader is gone.
      pollfd ready{reader, POLLIN, 0};
      ASSERT_GT(poll(&ready, 1, E2E_TIMEOUT_MS), 0) << "nothing written";
      char chunk[4096];
      ASSERT_GT(read(reader, chunk, sizeof chunk), 0);
      close(reader);
    }
    std::string shown;
    const ExitStatus status =
        run_to_end(child, master, [&](std::string_view bytes) { shown.append(bytes); });
    termios after{};
    tcgetattr(slave, &after);
    close(slave);
    close(master);
    ASSERT_TRUE(status.ended) << "still waiting; shown: " << shown;
    EXPECT_TRUE(status.exited) << "signal " << status.signal;
    EXPECT_EQ(status.code, 101);
    EXPECT_NE(shown.find(c.line), std::string::npos) << shown;
    EXPECT_TRUE(same_modes(after, before)) << "terminal modes changed";
  }
}

}  // namespace

namespace {

// `normals | cat` and Ctrl-C: the break reaches the reader too, so the pipe
// is broken by the time the run's last lines are written. The run ends as a
// break does (255), with no write error said.
TEST(UnwritableOutput, BreakWithTheReaderGoneSaysNoWriteError) {
  REQUIRE_PROGRAM();
  signal(SIGPIPE, SIG_IGN);
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  Child child;
  StartOptions options;
  options.controlling_terminal = true;
  ASSERT_TRUE(start_with_descriptors(child, slave, out[1], slave, options));
  close(out[1]);
  fcntl(master, F_SETFL, O_NONBLOCK);
  // The ten lines are in the pipe once the program waits for its line.
  std::string transcript;
  for (int waited = 0; transcript.find(TEN_LINES[9]) == std::string::npos; waited += 20) {
    ASSERT_LT(waited, E2E_TIMEOUT_MS) << transcript;
    pollfd ready{out[0], POLLIN, 0};
    if (poll(&ready, 1, 20) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    ASSERT_GT(n, 0);
    transcript.append(buffer, size_t(n));
  }
  // Ctrl-C reaches the whole foreground job at once: the program has its
  // break by the time it could see the reader, gone with it, leave (a
  // reader that leaves with no break is a failure of the run). Held
  // stopped meanwhile, so both have happened before it runs again.
  ASSERT_EQ(kill(child.pid, SIGSTOP), 0);
  int stopped = 0;
  ASSERT_EQ(waitpid(child.pid, &stopped, WUNTRACED), child.pid);
  ASSERT_TRUE(WIFSTOPPED(stopped));
  ASSERT_EQ(kill(child.pid, SIGINT), 0);
  close(out[0]);
  ASSERT_EQ(kill(child.pid, SIGCONT), 0);
  std::string shown;
  const ExitStatus status =
      run_to_end(child, master, [&](std::string_view bytes) { shown.append(bytes); });
  close(slave);
  close(master);
  ASSERT_TRUE(status.ended);
  EXPECT_TRUE(status.exited) << "signal " << status.signal;
  EXPECT_EQ(status.code, 255);
  EXPECT_EQ(shown.find("cannot write"), std::string::npos) << shown;
}

}  // namespace
