// Input the program does not take stays whole for the next reader: a paste
// of many lines into the terminal it waits in, the lines behind the first in
// a file, a pipe or a terminal's cooked queue. After a break, what was typed
// ahead is dropped, the terminal's queue with it.
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <thread>

#include "faults_tests/fault_fixture.h"
#include "posix_system/pipe_peek.h"

namespace {

// Lines as a user pastes them: short shell commands.
std::string pasted_lines(int first, int last, const char* end) {
  std::string text;
  for (int i = first; i <= last; ++i) text += "echo " + std::to_string(i) + end;
  return text;
}

// What waits in the terminal's queue now, read raw, without waiting.
std::string terminal_queue(int slave) {
  termios modes{};
  tcgetattr(slave, &modes);
  termios raw = modes;
  cfmakeraw(&raw);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(slave, TCSANOW, &raw);
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(slave, buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
  tcsetattr(slave, TCSANOW, &modes);
  return text;
}

std::string read_rest(int fd) {
  fcntl(fd, F_SETFL, O_NONBLOCK);
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
  return text;
}

// Polls `done` until it holds or the deadline passes.
bool poll_until(const std::function<bool()>& done, int timeout_ms = E2E_TIMEOUT_MS) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The program with `input` (closed here once it has it) and a pipe for its
// output and errors, to its end: what it wrote.
std::string transcript_of_run(int input, ExitStatus& status) {
  int out[2];
  if (pipe(out) != 0) return {};
  Child child;
  if (!start_with_descriptors(child, input, out[1], out[1])) return {};
  close(input);
  close(out[1]);
  std::string output;
  status = run_to_end(child, out[0], [&](std::string_view b) { output.append(b); });
  close(out[0]);
  return output;
}

bool child_stopped(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WSTOPPED | WNOHANG) == 0 && info.si_pid == pid;
}

size_t queued_bytes(int slave) {
  int count = 0;
  return ioctl(slave, FIONREAD, &count) == 0 ? static_cast<size_t>(count) : 0;
}

// 300 lines pasted while the program waits on the full screen: the first is
// its line, the other 299 wait whole in the terminal for the shell. The
// program is stopped while the paste lands, so all of it reaches the terminal
// in the program's modes before the program reads a byte of it: those modes
// hand CR over as LF, so the lines wait ending in LF, as a cooked reader
// needs them. A line the terminal takes only after the program has ended is
// given the terminal's own modes, which says nothing of the program.
TEST(UnreadInput, PasteIntoTheTerminalLeavesTheOtherLinesWhole) {
  REQUIRE_PROGRAM();
  PtyProgram p;
  ASSERT_TRUE(start_waiting(p, 80, 25)) << screen_dump(p.screen);
  const std::string rest = pasted_lines(2, 300, "\r");
  ASSERT_LT(rest.size(), 4000u) << "more than a terminal's queue holds";
  const std::string paste = pasted_lines(1, 1, "\r") + rest;
  ASSERT_EQ(kill(p.child.pid, SIGSTOP), 0);
  ASSERT_TRUE(poll_until([&] { return child_stopped(p.child.pid); }));
  send_keys(p, paste);
  ASSERT_TRUE(poll_until([&] { return queued_bytes(p.slave) == paste.size(); }))
      << queued_bytes(p.slave) << " of " << paste.size() << " bytes in the terminal";
  ASSERT_EQ(kill(p.child.pid, SIGCONT), 0);
  const ExitStatus status = wait_exit(p);
  ASSERT_TRUE(status.ended);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(p.screen.row_trimmed(10), "echo 1");
  EXPECT_EQ(terminal_queue(p.slave), pasted_lines(2, 300, "\n"));
  expect_terminal_restored(p);
}

// `{ normals > out; cat; } < lines`, the same through a pipe, and keys from
// a terminal in its own cooked mode: the lines after the first are the
// next reader's.
TEST(UnreadInput, LinesAfterTheFirstStayForTheNextReader) {
  REQUIRE_PROGRAM();
  const std::string lines = "one\ntwo\nthree\n";
  enum class Source { FILE, PIPE, TERMINAL };
  const struct {
    const char* name;
    Source source;
  } cases[] = {{"file", Source::FILE}, {"pipe", Source::PIPE}, {"cooked terminal", Source::TERMINAL}};
  for (const auto& c : cases) {
    const TempDir dir;
    int input = -1;       // the program's standard input
    int next_reader = -1;  // where the next reader reads the rest
    int master = -1;
    if (c.source == Source::FILE) {
      const std::string path = dir.file("lines");
      const int w = open(path.c_str(), O_WRONLY | O_CREAT, 0600);
      ASSERT_TRUE(write_all(w, lines));
      close(w);
      input = open(path.c_str(), O_RDONLY);
      next_reader = dup(input);  // the same offset, as a shell's next command
    } else if (c.source == Source::PIPE) {
      int in[2];
      ASSERT_EQ(pipe(in), 0);
      ASSERT_TRUE(write_all(in[1], lines));
      close(in[1]);
      input = in[0];
      next_reader = dup(in[0]);
    } else {
      ASSERT_EQ(openpty(&master, &input, nullptr, nullptr, nullptr), 0);
      ASSERT_TRUE(write_all(master, "one\rtwo\rthree\r"));
      next_reader = dup(input);
    }
    ExitStatus status;
    const std::string output = transcript_of_run(input, status);
    ASSERT_TRUE(status.ended) << c.name;
    EXPECT_EQ(status.code, 0) << c.name;
    EXPECT_EQ(output, ten_lines_transcript() + "one\n") << c.name;
    EXPECT_EQ(read_rest(next_reader), "two\nthree\n") << c.name;
    close(next_reader);
    if (master >= 0) close(master);
  }
}

// Each line end, through a pipe and from a file: the line is the typed one
// and not a byte after its end is taken, a lone CR's next byte included
// (a pipe is looked at before its bytes are taken). A CR at the very end of
// the input is the Enter, and nothing is left. Where the system cannot look
// at a pipe, the byte after a lone CR is read to tell it from CR LF: that
// byte, and only that one, is gone.
TEST(UnreadInput, NoByteAfterTheLineEndWhateverTheEnd) {
  REQUIRE_PROGRAM();
  const struct {
    const char* name;
    std::string input;
    const char* rest;
    bool lone_cr;  // a byte follows the CR, and it is no LF
  } ends[] = {{"LF", "abc\ndef\n", "def\n", false},
              {"CR", "abc\rdef\n", "def\n", true},
              {"CR LF", "abc\r\ndef\n", "def\n", false},
              {"CR CR", "abc\r\rdef\n", "\rdef\n", true},
              {"CR at the end", "abc\r", "", false}};
  for (const auto& e : ends) {
    for (const bool from_file : {false, true}) {
      SCOPED_TRACE(std::string(e.name) + (from_file ? " from a file" : " through a pipe"));
      const TempDir dir;
      int input = -1;
      if (from_file) {
        const std::string path = dir.file("lines");
        const int w = open(path.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_TRUE(write_all(w, e.input));
        close(w);
        input = open(path.c_str(), O_RDONLY);
      } else {
        int in[2];
        ASSERT_EQ(pipe(in), 0);
        ASSERT_TRUE(write_all(in[1], e.input));
        close(in[1]);
        input = in[0];
      }
      const int next_reader = dup(input);
      ExitStatus status;
      const std::string output = transcript_of_run(input, status);
      ASSERT_TRUE(status.ended);
      EXPECT_EQ(status.code, 0);
      EXPECT_EQ(output, ten_lines_transcript() + "abc\n");
      const bool byte_read = e.lone_cr && !from_file && !pipes_can_be_looked_at();
      EXPECT_EQ(read_rest(next_reader), byte_read ? std::string(e.rest).substr(1) : e.rest);
      close(next_reader);
    }
  }
}

// A CR whose next byte comes only later, from a writer still there: the CR
// alone is the Enter once the Esc timeout has passed, and what comes after
// stays in the pipe.
TEST(UnreadInput, LateByteAfterALoneCrStaysInThePipe) {
  REQUIRE_PROGRAM();
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  const int next_reader = dup(in[0]);
  ASSERT_TRUE(write_all(in[1], "abc\r"));
  Child child;
  ASSERT_TRUE(start_with_descriptors(child, in[0], out[1], out[1]));
  close(in[0]);
  close(out[1]);
  std::string output;
  const ExitStatus status =
      run_to_end(child, out[0], [&](std::string_view b) { output.append(b); });
  ASSERT_TRUE(write_all(in[1], "def\n"));
  close(in[1]);
  close(out[0]);
  ASSERT_TRUE(status.ended);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(output, ten_lines_transcript() + "abc\n");
  EXPECT_EQ(read_rest(next_reader), "def\n");
  close(next_reader);
}

// Ctrl-C with keys behind it: the break ends the run, and nothing typed
// ahead of it is left to run in the shell.
TEST(UnreadInput, BreakDropsWhatWaitsInTheTerminal) {
  REQUIRE_PROGRAM();
  PtyProgram p;
  ASSERT_TRUE(start_waiting(p, 80, 25)) << screen_dump(p.screen);
  send_keys(p, "ab");
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s, "ab"); }));
  send_keys(p, "\x03" + pasted_lines(1, 50, "\r"));
  const ExitStatus status = wait_exit(p);
  ASSERT_TRUE(status.ended);
  EXPECT_EQ(status.code, 255);
  EXPECT_EQ(terminal_queue(p.slave), "");
  expect_terminal_restored(p);
}

}  // namespace
