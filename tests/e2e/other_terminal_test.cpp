// Terminals the screen is not drawn on: keys from a terminal while the
// transcript goes to a pipe, a screen on a terminal that gives no keys, and a
// terminal that cannot address the cursor. The terminal's modes are the
// user's and stay exactly as found, before, during and after.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "e2e_process/e2e_process.h"
#include "e2e_process/expected_screen.h"
#include "e2e_process/terminal_checks.h"
#include "posix/terminfo_file.h"

namespace {

// Collects what arrives on `fd` until it holds `wanted` or the time is up.
bool read_until(int fd, std::string& text, const std::string& wanted) {
  for (int waited = 0; text.find(wanted) == std::string::npos; waited += 20) {
    if (waited > E2E_TIMEOUT_MS) return false;
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 20) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return text.find(wanted) != std::string::npos;
    text.append(buffer, size_t(n));
  }
  return true;
}

// `normals | cat` at a prompt: the terminal's own echo and line editing, the
// transcript into the pipe.
TEST(OtherTerminal, KeysFromATerminalTranscriptIntoAPipe) {
  REQUIRE_PROGRAM();
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  PtyProgram p;
  StartOptions options;
  options.output_fd = out[1];
  ASSERT_TRUE(start_in_pty(p, 80, 25, options));
  close(out[1]);
  std::string transcript;
  ASSERT_TRUE(read_until(out[0], transcript, ten_lines_transcript())) << transcript;
  EXPECT_TRUE(same_modes(current_modes(p), p.modes_before)) << "modes changed while waiting";
  // The terminal's line editing: "hellx", erase, "o".
  send_keys(p, "hellx\x7f");
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return s.row_trimmed(0) == "hell"; }))
      << screen_dump(p.screen);
  EXPECT_TRUE(same_modes(current_modes(p), p.modes_before)) << "modes changed while typing";
  send_keys(p, "o\r");
  const ExitStatus status = wait_exit(p);
  read_until(out[0], transcript, ten_lines_transcript() + "hello\n");
  close(out[0]);
  ASSERT_TRUE(status.ended);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(transcript, ten_lines_transcript() + "hello\n");
  EXPECT_EQ(p.screen.row_trimmed(0), "hello") << "the terminal's own echo";
  EXPECT_EQ(p.received.find('\x1b'), std::string::npos) << "the program wrote to the terminal";
  EXPECT_TRUE(same_modes(current_modes(p), p.modes_before)) << "modes changed at the end";
}

// TERM=dumb: the transcript on the terminal, the keys in its cooked mode.
// Each typed line and each ^C shows exactly once: the terminal's echo shows
// them, and the transcript does not write them again. Where the echo is not
// what the line holds (Esc erases the line, the terminal shows ^[), the line
// as it stands replaces it: over it while its line is open (a Ctrl-D sent
// it), else below it.
TEST(OtherTerminal, DumbTerminalGetsTheTranscript) {
  REQUIRE_PROGRAM();
  std::string ten_lines;
  for (const char* line : TEN_LINES) ten_lines += std::string(line) + "\r\n";
  const struct {
    const char* typed;
    int code;
    const char* shown;  // after the ten lines
  } cases[] = {
      {"abc\r", 0, "abc\r\n"},
      {"\x03", 255, "^C\r\n"},
      {"hello\x04\x04", 0, "hello\r\n"},
      {"hello\x1bx\x04\x04", 0, "hello^[x\rx       \rx\r\n"},
      {"hello\x1bx\r", 0, "hello^[x\r\nx\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    PtyProgram p;
    StartOptions options;
    options.term = "dumb";
    ASSERT_TRUE(start_in_pty(p, 80, 25, options));
    ASSERT_TRUE(wait_for(p, [&](const VtScreen&) { return p.received == ten_lines; }))
        << p.received;
    EXPECT_TRUE(same_modes(current_modes(p), p.modes_before)) << "modes changed while waiting";
    send_keys(p, c.typed);
    const ExitStatus status = wait_exit(p);
    ASSERT_TRUE(status.ended);
    EXPECT_EQ(status.code, c.code);
    EXPECT_EQ(p.received, ten_lines + c.shown);
    EXPECT_TRUE(same_modes(current_modes(p), p.modes_before)) << "modes changed at the end";
  }
}

// Terminals the database describes: a VT100 gets the screen with no colour
// and no cursor-visibility sequence (it has neither), a VT52 its own cursor
// address and erases, and no ANSI sequence at all.
TEST(OtherTerminal, TerminalsGetTheirOwnSequences) {
  REQUIRE_PROGRAM();
  // The program reads the database as this test does.
  static uint8_t bytes[TERMINFO_READ_BYTES];
  TerminfoEntry entry;
  if (!read_terminfo_entry("vt52", terminfo_places_from_environment(), bytes, entry)) {
    GTEST_SKIP() << "no VT52 in this machine's terminal database";
  }
  {
    PtyProgram p;
    StartOptions options;
    options.term = "vt100";
    ASSERT_TRUE(start_in_pty(p, 80, 25, options));
    ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return shows_ten_lines(s); })) << p.received;
    send_keys(p, "hi\r");
    EXPECT_EQ(wait_exit(p).code, 0);
    EXPECT_EQ(p.screen.row_trimmed(10), "hi");
    for (const char* absent : {"\x1b[3", "\x1b[4", "\x1b[9", "\x1b[?25", "\x1b[m"}) {
      EXPECT_EQ(p.received.find(absent), std::string::npos) << absent;
    }
    EXPECT_TRUE(same_modes(current_modes(p), p.modes_before));
  }
  {
    PtyProgram p;
    StartOptions options;
    options.term = "vt52";
    ASSERT_TRUE(start_in_pty(p, 80, 25, options));
    ASSERT_TRUE(wait_for(p, [&](const VtScreen&) {
      return p.received.find(TEN_LINES[9]) != std::string::npos;
    })) << p.received;
    send_keys(p, "\r");
    EXPECT_EQ(wait_exit(p).code, 0);
    EXPECT_EQ(p.received.rfind("\x1bY  \x1bJ", 0), 0u) << "home and clear first";
    EXPECT_EQ(p.received.find("\x1b["), std::string::npos) << p.received;
    EXPECT_TRUE(same_modes(current_modes(p), p.modes_before));
  }
}

// The program drawing on a terminal, its keys from a pipe, waiting for its
// line: the pipe's write end, or -1.
int start_with_keys_from_a_pipe(PtyProgram& p) {
  int in[2];
  if (pipe(in) != 0) return -1;
  StartOptions options;
  options.input_fd = in[0];
  const bool started = start_in_pty(p, 80, 25, options);
  close(in[0]);
  if (!started || !wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s); })) {
    close(in[1]);
    return -1;
  }
  return in[1];
}

// The screen on a terminal in its own cooked mode, the keys from a pipe
// (`cat | normals`): what is typed there the terminal echoes itself, then
// the program draws it. Each shows once: a Ctrl-C's ^C, and a line that
// reaches the program through the pipe, on the program's row, the cursor
// below it.
TEST(OtherTerminal, ScreenWithKeysFromAPipeShowsEachEchoOnce) {
  REQUIRE_PROGRAM();
  const struct {
    const char* typed;  // on the terminal, echoed by it
    const char* piped;  // then into the program's standard input
    int code;
    const char* row_10;
  } cases[] = {{"\x03", "", 255, "^C"}, {"abc\r", "abc\n", 0, "abc"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row_10);
    PtyProgram p;
    const int keys = start_with_keys_from_a_pipe(p);
    ASSERT_GE(keys, 0);
    send_keys(p, c.typed);
    if (*c.piped != '\0') {
      ASSERT_TRUE(wait_for(p, [&](const VtScreen& s) { return s.row_trimmed(10) == c.row_10; }));
      ASSERT_TRUE(write_all(keys, c.piped));
    }
    const ExitStatus status = wait_exit(p);
    close(keys);
    ASSERT_TRUE(status.ended);
    EXPECT_EQ(status.code, c.code);
    EXPECT_EQ(p.screen.row_trimmed(10), c.row_10) << screen_dump(p.screen);
    EXPECT_EQ(p.screen.row_trimmed(11), "") << screen_dump(p.screen);
    EXPECT_EQ(p.screen.cursor_row, 11) << screen_dump(p.screen);
    expect_terminal_restored(p);
  }
}

// `normals < /dev/tty`: the same terminal by its other name, so raw keys
// and the screen, as when both descriptors are the terminal itself. Cooked,
// the terminal would echo the keys onto the drawn screen.
TEST(OtherTerminal, TheTerminalByItsOtherNameGivesRawKeys) {
  REQUIRE_PROGRAM();
  PtyProgram p;
  StartOptions options;
  options.input_from_dev_tty = true;
  ASSERT_TRUE(start_in_pty(p, 80, 25, options));
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s); }))
      << screen_dump(p.screen);
  EXPECT_FALSE(current_modes(p).c_lflag & (ICANON | ECHO)) << "keys not raw";
  send_keys(p, "hellx\x7fo\r");
  const ExitStatus status = wait_exit(p);
  ASSERT_TRUE(status.ended);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(p.screen.row_trimmed(10), "hello");
  EXPECT_TRUE(p.screen.faults.empty()) << screen_dump(p.screen);
  expect_terminal_restored(p);
}

// The screen on a terminal, the keys from elsewhere: drawn as always, and
// not one of the terminal's modes touched while it waits.
TEST(OtherTerminal, ScreenOnATerminalKeysFromAPipeTouchNoModes) {
  REQUIRE_PROGRAM();
  const TempDir dir;
  const std::string fifo = dir.file("keys");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int keys = open(fifo.c_str(), O_RDWR);
  PtyProgram p;
  StartOptions options;
  options.input_fd = keys;
  ASSERT_TRUE(start_in_pty(p, 80, 25, options));
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s); }))
      << screen_dump(p.screen);
  EXPECT_TRUE(same_modes(current_modes(p), p.modes_before)) << "modes changed while waiting";
  EXPECT_TRUE(p.screen.autowrap);
  ASSERT_TRUE(write_all(keys, "ok\n"));
  const ExitStatus status = wait_exit(p);
  close(keys);
  ASSERT_TRUE(status.ended);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(p.screen.row_trimmed(10), "ok");
  EXPECT_TRUE(p.screen.faults.empty()) << screen_dump(p.screen);
  expect_terminal_restored(p);
}

}  // namespace
