// The program in a real (pseudo-)terminal.
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "e2e_process/e2e_process.h"
#include "e2e_process/expected_screen.h"
#include "e2e_process/terminal_checks.h"
#include "posix_system/system_signals.h"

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
  // While it waits the terminal's own modes are as found.
  EXPECT_TRUE(p.screen.autowrap) << "autowrap off while waiting";
  EXPECT_TRUE(p.screen.cursor_visible);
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
  EXPECT_LE(p.bytes_received, 95u);
}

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

// Endings by signal: each catchable signal whose default action ends the
// process, sent by another process (no shell to put the modes back), leaves
// the terminal as it was and ends the process by that signal; Ctrl-\ keeps
// its Unix meaning. A SIGFPE sent so is no divide error of the program's:
// no run-time error 200 on the screen.
TEST(Terminal, EndingSignalsRestoreTheTerminal) {
  REQUIRE_PROGRAM();
  struct Case {
    int sig;
    const char* key;  // typed instead of sent, when not empty
  };
  std::vector<Case> cases = {
      {SIGTERM, ""},   {SIGHUP, ""},    {SIGQUIT, ""},  {SIGQUIT, "\x1c"}, {SIGSEGV, ""},
      {SIGBUS, ""},    {SIGILL, ""},    {SIGABRT, ""},  {SIGFPE, ""},      {SIGTRAP, ""},
      {SIGSYS, ""},    {SIGUSR1, ""},   {SIGUSR2, ""},  {SIGALRM, ""},     {SIGVTALRM, ""},
      {SIGPROF, ""},   {SIGXCPU, ""},   {SIGIO, ""}};
  // Those of the system beyond POSIX's, as far as the build found them.
  for (const int sig : system_ending_signals()) cases.push_back({sig, ""});
  int first_realtime = 0;
  int last_realtime = 0;
  if (realtime_signals(first_realtime, last_realtime)) {
    cases.push_back({first_realtime, ""});
    cases.push_back({first_realtime + 1, ""});
#if !defined(NORMALS_TESTS_EMULATED)
    // qemu-user keeps the highest real-time signal for itself.
    cases.push_back({last_realtime, ""});
#endif
  }
  for (const Case& c : cases) {
    const int sig = c.sig;
    SCOPED_TRACE("signal " + std::to_string(sig));
    PtyProgram p;
    ASSERT_TRUE(start_in_pty(p, 80, 25));
    ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s); }));
    if (*c.key != 0) {
      send_keys(p, c.key);
    } else {
      kill(p.child.pid, sig);
    }
    const ExitStatus status = wait_exit(p);
    ASSERT_TRUE(status.ended);
    EXPECT_FALSE(status.exited);
    EXPECT_EQ(status.signal, sig);
    expect_terminal_restored(p);
    EXPECT_EQ(p.received.find("Runtime error"), std::string::npos) << screen_dump(p.screen);
  }
}

// Answers of a terminal some other program left reporting (the mouse, an
// OSC colour query, a DCS status string) arrive while the program waits:
// each is taken whole and none is typed, also when it comes in pieces.
TEST(Terminal, TerminalReportsAreNeverTyped) {
  REQUIRE_PROGRAM();
  PtyProgram p;
  ASSERT_TRUE(start_in_pty(p, 80, 25));
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s); }));
  send_keys(p, "a\x1b[M !!b\x1b]11;rgb:0000/0000/0000\x1b\\");
  send_keys(p, "c\x1b]10;rgb:ff");
  poll(nullptr, 0, 10);  // the rest of the answer a moment later, within the timeout
  send_keys(p, "ff/ffff/ffff\x07\x1bP1$r0m\x1b\\d");
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s, "abcd"); }))
      << screen_dump(p.screen);
  send_keys(p, "\r");
  EXPECT_EQ(wait_exit(p).code, 0);
  EXPECT_EQ(p.screen.row_trimmed(10), "abcd") << screen_dump(p.screen);
  expect_terminal_restored(p);
}

// Reports split by a slow link, the pieces 100 ms apart (far past the Esc
// timeout): each is held until it is whole and dropped, its tail never typed.
TEST(Terminal, ReportsSplitAcrossReadsAreNeverTyped) {
  REQUIRE_PROGRAM();
  const std::vector<std::vector<std::string>> reports = {
      {"\x1b[<0;10", ";5M"},
      {"\x1b]10;rgb:ff", "ff/ffff/", "ffff\x07"},
      {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;", "28c"},
      {"\xc2\x9b", "12;5R"},
      {"\x1b[M ", "\xc3", "\xa0\xc3\xa0"},
      {"\x1bP1$r", "0m\x1b", "\\"},
      {"\x1b_Gi=1", ";OK\x1b\\"},
  };
  PtyProgram p;
  StartOptions options;
  options.environment = {"LC_ALL=C.UTF-8"};
  ASSERT_TRUE(start_in_pty(p, 80, 25, options));
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s); }));
  std::string typed;
  for (const std::vector<std::string>& pieces : reports) {
    typed += static_cast<char>('a' + typed.size());
    send_keys(p, typed.substr(typed.size() - 1));
    for (const std::string& piece : pieces) {
      send_keys(p, piece);
      poll(nullptr, 0, 100);
    }
  }
  send_keys(p, "z");
  typed += 'z';
  ASSERT_TRUE(wait_for(p, [&typed](const VtScreen& s) { return waits_at_row_10(s, typed); }))
      << screen_dump(p.screen);
  send_keys(p, "\r");
  EXPECT_EQ(wait_exit(p).code, 0);
  EXPECT_EQ(p.screen.row_trimmed(10), typed) << screen_dump(p.screen);
  expect_terminal_restored(p);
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

// SIGWINCH at an unchanged size, again and again: not a byte for it; the
// next key's echo is all that comes.
TEST(Terminal, RepeatedResizeSignalAtOneSizeSendsNothing) {
  REQUIRE_PROGRAM();
  PtyProgram p;
  ASSERT_TRUE(start_in_pty(p, 80, 25));
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s); }));
  const size_t before = p.bytes_received;
  for (int i = 0; i < 5; ++i) kill(p.child.pid, SIGWINCH);
  send_keys(p, "x");
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s, "x"); }))
      << screen_dump(p.screen);
  EXPECT_EQ(p.received.substr(p.received.size() - (p.bytes_received - before)), "x");
  send_keys(p, "\r");
  EXPECT_EQ(wait_exit(p).code, 0);
  expect_terminal_restored(p);
}

// A terminal of one row at start: the screen gets two rows (never read as a
// display without a font answer) and the row with the cursor shows.
TEST(Terminal, OneRowTerminalShowsTheLineBeingTyped) {
  REQUIRE_PROGRAM();
  PtyProgram p;
  ASSERT_TRUE(start_in_pty(p, 80, 1));
  // Keys typed once it reads them one by one wait for the line editor.
  ASSERT_TRUE(wait_for(p, [&](const VtScreen&) { return (current_modes(p).c_lflag & ICANON) == 0; }));
  send_keys(p, "typed");
  EXPECT_TRUE(wait_for(p, [](const VtScreen& s) { return shows_typed_text(s, "typed"); }))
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
