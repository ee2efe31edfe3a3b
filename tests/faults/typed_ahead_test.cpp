// A megabyte typed ahead of the line editor: the first 126 keys make the
// line, none lost or reordered, the rest are ignored without a byte drawn
// for them, and the Enter behind them still ends the program.
#include <csignal>
#include <thread>

#include "faults_tests/fault_fixture.h"

namespace {

constexpr size_t MEGABYTE = 1 << 20;
constexpr size_t LINE_CAPACITY = 126;
// Long enough for a megabyte through a terminal on a loaded machine; the
// test waits for the program, it does not time it.
constexpr int TYPING_TIMEOUT_MS = 120000;

TEST(TypedAhead, MegabyteInATerminalKeepsTheFirst126Keys) {
  REQUIRE_PROGRAM();
  PtyProgram p;
  ASSERT_TRUE(start_waiting(p, 80, 25)) << screen_dump(p.screen);
  const size_t before = p.bytes_received;

  const std::string keys = typed_pattern(MEGABYTE);
  bool typed = false;
  std::thread typist([&] { typed = type_all(p.master, keys + "\r", TYPING_TIMEOUT_MS); });
  const ExitStatus status = wait_exit(p, TYPING_TIMEOUT_MS);
  typist.join();

  ASSERT_TRUE(typed) << "the program stopped taking keys";
  ASSERT_TRUE(status.ended) << screen_dump(p.screen);
  EXPECT_TRUE(status.exited) << "signal " << status.signal;
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(shows_ten_lines(p.screen)) << screen_dump(p.screen);
  EXPECT_EQ(p.screen.row_trimmed(10), keys.substr(0, 80));
  EXPECT_EQ(p.screen.row_trimmed(11), keys.substr(80, LINE_CAPACITY - 80));
  EXPECT_EQ(p.screen.cursor_row, 12);  // the Enter's new line
  // The 126 echoes, the Enter and the last screen take a few kilobytes; a
  // present per ignored key would take megabytes.
  EXPECT_LT(p.bytes_received - before, size_t{64 * 1024});
  EXPECT_TRUE(p.screen.faults.empty()) << screen_dump(p.screen);
  expect_terminal_restored(p);
}

TEST(TypedAhead, MegabyteThroughAPipeKeepsTheFirst126Keys) {
  REQUIRE_PROGRAM();
  signal(SIGPIPE, SIG_IGN);
  const std::string keys = typed_pattern(MEGABYTE);
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  Child child;
  ASSERT_TRUE(start_with_descriptors(child, in[0], out[1], out[1]));
  close(in[0]);
  close(out[1]);
  // More than a pipe holds: written while the program reads.
  bool typed = false;
  std::thread typist([&] {
    typed = write_all(in[1], keys + "\n");
    close(in[1]);
  });
  std::string output;
  const ExitStatus status =
      run_to_end(child, out[0], [&](std::string_view b) { output.append(b); }, TYPING_TIMEOUT_MS);
  typist.join();
  close(out[0]);

  ASSERT_TRUE(status.ended);
  EXPECT_TRUE(typed);
  EXPECT_TRUE(status.exited) << "signal " << status.signal;
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(output, ten_lines_transcript() + keys.substr(0, 80) + "\n" +
                        keys.substr(80, LINE_CAPACITY - 80) + "\n");
}

}  // namespace
