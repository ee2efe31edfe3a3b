// The program in a real (pseudo-)terminal.
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "e2e_process.h"
#include "expected_screen.h"
#include "terminal_checks.h"

namespace {

TEST(Terminal, StartScreenThenEnterEndsWithZero) {
  REQUIRE_PROGRAM();
  PtyProgram p;
  ASSERT_TRUE(start_in_pty(p, 80, 25));
  // What the terminal showed before: the program must clear it.
  p.screen.feed("\x1b[H" + std::string(80 * 25, 'X') + "\x1b[H");
  p.screen.faults.clear();  // the model's own complaints about this fill
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s); }))
      << screen_dump(p.screen);
  for (int r = 0; r < 10; ++r) EXPECT_EQ(p.screen.row_trimmed(r), TEN_LINES[r]);
  for (int r = 10; r < 25; ++r) EXPECT_EQ(p.screen.row_trimmed(r), "") << "row " << r;
  send_keys(p, "\r");
  const ExitStatus status = wait_exit(p);
  ASSERT_TRUE(status.ended);
  EXPECT_TRUE(status.exited);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(p.screen.cursor_row, 11) << "the prompt goes below the last text";
  EXPECT_EQ(p.screen.cursor_column, 0);
  EXPECT_TRUE(p.screen.faults.empty()) << screen_dump(p.screen);
  expect_terminal_restored(p);
  std::printf("bytes sent for the normal run (80 x 25, Enter): %zu\n", p.bytes_received);
  // The renderer's own bound for the run's drawing, plus the Enter's move.
  EXPECT_LE(p.bytes_received, 140u);
}

TEST(Terminal, EditingKeys) {
  REQUIRE_PROGRAM();
  PtyProgram p;
  ASSERT_TRUE(start_in_pty(p, 80, 25));
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s); }));
  struct Step {
    const char* keys;
    const char* row10;
  };
  const Step steps[] = {
      {"abc", "abc"},
      {"\x1b[D\n\t", "abc"},  // a cursor key, Ctrl-J and Tab change nothing
      {"\x7f", "ab"},         // Backspace
      {"x", "abx"},
      {"\x13", "ab"},         // Ctrl-S: Ctrl-S must reach the program
      {"\x1b", ""},           // a lone Esc, after its timeout
      {"\x06", "abx"},        // Ctrl-F recalls what was erased
      {"\x01", ""},           // Ctrl-A
      {"\x04\x04", "ab"},     // Ctrl-D twice
  };
  for (const Step& step : steps) {
    send_keys(p, step.keys);
    EXPECT_TRUE(wait_for(p, [&](const VtScreen& s) { return waits_at_row_10(s, step.row10); }))
        << "after " << testing::PrintToString(std::string(step.keys)) << "\n"
        << screen_dump(p.screen);
  }
  send_keys(p, "\r");
  const ExitStatus status = wait_exit(p);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(p.screen.row_trimmed(10), "ab");
  EXPECT_EQ(p.screen.cursor_row, 11);
  EXPECT_TRUE(p.screen.faults.empty()) << screen_dump(p.screen);
  expect_terminal_restored(p);
}

TEST(Terminal, CtrlCWhileWaitingEndsWith255) {
  REQUIRE_PROGRAM();
  PtyProgram p;
  ASSERT_TRUE(start_in_pty(p, 80, 25));
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s); }));
  send_keys(p, "ab");
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s, "ab"); }));
  send_keys(p, "\x03");
  const ExitStatus status = wait_exit(p);
  ASSERT_TRUE(status.ended);
  EXPECT_TRUE(status.exited);
  EXPECT_EQ(status.code, 255);
  EXPECT_EQ(p.screen.row_trimmed(10), "ab^C");
  EXPECT_EQ(p.screen.cursor_row, 11);
  EXPECT_EQ(p.screen.cursor_column, 0);
  for (int r = 11; r < 25; ++r) EXPECT_EQ(p.screen.row_trimmed(r), "") << "no report";
  expect_terminal_restored(p);
}

// A break pending the moment the program starts, before its console has
// taken the break key: DOS's own check ends it the same way.
TEST(Terminal, CtrlCRightAtTheStartEndsWith255) {
  REQUIRE_PROGRAM();
  PtyProgram p;
  StartOptions options;
  options.interrupt_pending = true;
  ASSERT_TRUE(start_in_pty(p, 80, 25, options));
  const ExitStatus status = wait_exit(p);
  ASSERT_TRUE(status.ended);
  EXPECT_TRUE(status.exited) << "killed by signal " << status.signal;
  EXPECT_EQ(status.code, 255);
  EXPECT_EQ(p.screen.row_trimmed(0), "^C") << screen_dump(p.screen);
  expect_terminal_restored(p);
}

// Endings by signal: the terminal as it was, and the signal's own status.
TEST(Terminal, EndingSignalsRestoreTheTerminal) {
  REQUIRE_PROGRAM();
  for (int sig : {SIGTERM, SIGHUP, SIGQUIT}) {
    PtyProgram p;
    ASSERT_TRUE(start_in_pty(p, 80, 25));
    ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s); }));
    kill(p.child.pid, sig);
    const ExitStatus status = wait_exit(p);
    ASSERT_TRUE(status.ended) << "signal " << sig;
    EXPECT_FALSE(status.exited) << "signal " << sig;
    EXPECT_EQ(status.signal, sig);
    expect_terminal_restored(p);
  }
}

TEST(Terminal, LargerTerminalWrapsAtItsWidth) {
  REQUIRE_PROGRAM();
  PtyProgram p;
  ASSERT_TRUE(start_in_pty(p, 120, 40));
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s); }));
  // 130 keys: 126 fit the line; the echo wraps after 120.
  send_keys(p, std::string(130, 'z'));
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) {
    return s.row_trimmed(10) == std::string(120, 'z') && s.row_trimmed(11) == "zzzzzz" &&
           s.cursor_row == 11 && s.cursor_column == 6;
  })) << screen_dump(p.screen);
  send_keys(p, "\r");
  const ExitStatus status = wait_exit(p);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(p.screen.cursor_row, 12);
  EXPECT_TRUE(p.screen.faults.empty()) << screen_dump(p.screen);
  expect_terminal_restored(p);
}

// Smaller than the screen: nothing is drawn outside the terminal; larger
// again: everything repainted, and the editor goes on.
TEST(Terminal, ResizeClipsAndRepaints) {
  REQUIRE_PROGRAM();
  PtyProgram p;
  ASSERT_TRUE(start_in_pty(p, 80, 25));
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s); }));
  resize_pty(p, 40, 8);
  send_keys(p, "q");
  // The key's echo is off the small terminal; its present still comes.
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) {
    return shows_ten_lines(s, 8) && s.cursor_row == 7;
  })) << screen_dump(p.screen);
  resize_pty(p, 100, 30);
  send_keys(p, "r");
  EXPECT_TRUE(wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s, "qr"); }))
      << screen_dump(p.screen);
  send_keys(p, "\r");
  EXPECT_EQ(wait_exit(p).code, 0);
  EXPECT_TRUE(p.screen.faults.empty()) << screen_dump(p.screen);
  expect_terminal_restored(p);
}

// Keys from a pipe, the screen in the terminal: the same screen, and the
// terminal's output modes back at the end.
TEST(Terminal, KeysFromAPipeOntoTheTerminal) {
  REQUIRE_PROGRAM();
  int in[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(write(in[1], "hi\n", 3), 3);
  close(in[1]);
  PtyProgram p;
  StartOptions options;
  options.input_fd = in[0];
  ASSERT_TRUE(start_in_pty(p, 80, 25, options));
  close(in[0]);
  const ExitStatus status = wait_exit(p);
  ASSERT_TRUE(status.ended);
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(shows_ten_lines(p.screen)) << screen_dump(p.screen);
  EXPECT_EQ(p.screen.row_trimmed(10), "hi");
  EXPECT_EQ(p.screen.cursor_row, 11);
  EXPECT_TRUE(p.screen.faults.empty()) << screen_dump(p.screen);
  expect_terminal_restored(p);
}

}  // namespace
