#include <gtest/gtest.h>

#include "console_tests/console_fixture.h"
#include "platform/named_keys.h"

namespace {

// The break pressed while the editor waits: keys typed ahead are dropped,
// ^C follows the echo, the cursor goes to the next row and 23h is raised.
TEST(BreakKey, WhileTheEditorWaits) {
  ConsoleFixture f;
  f.start_cleared();
  f.record_breaks();
  f.script.type_text("abcdefghijklmnopqrstuvwxyz");  // more than the BIOS buffer holds
  f.script.schedule_break(BreakAt::KEY_READ, 3);

  const RunOutcome outcome = run_until_exit([&] { f.read_line(); });

  EXPECT_TRUE(outcome.terminated_with(EXIT_BREAK));
  EXPECT_EQ(f.break_record.raised, 1);
  // The third key was read when the break came: it is not echoed.
  EXPECT_EQ(f.break_record.screen, "ab^C");
  EXPECT_EQ(at(f.break_record.cursor), RowColumn(1, 0));
  EXPECT_EQ(f.pc.keys_in_buffer(), 0);
  EXPECT_EQ(f.script.keys_typed_ahead(), 0u);
  EXPECT_EQ(f.console.state.break_pending.load(), 0);
  EXPECT_EQ(f.frame.std_input.buffer_end, 0);  // the line is not delivered
}

TEST(BreakKey, WhileTheEditorWaitsForAKey) {
  ConsoleFixture f;
  f.start_cleared();
  f.record_breaks();
  f.script.type_text("ab");
  f.script.schedule_break(BreakAt::KEY_WAIT, 1);

  const RunOutcome outcome = run_until_exit([&] { f.read_line(); });

  EXPECT_TRUE(outcome.terminated_with(EXIT_BREAK));
  EXPECT_EQ(f.break_record.screen, "ab^C");
  EXPECT_EQ(at(f.break_record.cursor), RowColumn(1, 0));
}

// A break while printing takes effect at the end of the write: the line is
// shown whole, then ^C and a new line; keys typed ahead are dropped.
TEST(BreakKey, WhilePrinting) {
  ConsoleFixture f;
  f.start_cleared();
  f.record_breaks();
  f.write("100.00\r\n");
  f.script.type_text("xyz");
  f.pc.raise_break_interrupt();  // the hook only: the typed keys stay in the buffer
  EXPECT_EQ(f.pc.keys_in_buffer(), 3);

  const RunOutcome outcome = run_until_exit([&] { f.write(" 97.25\r\n"); });

  EXPECT_TRUE(outcome.terminated_with(EXIT_BREAK));
  EXPECT_EQ(f.break_record.screen, "100.00\n 97.25\n^C");
  EXPECT_EQ(at(f.break_record.cursor), RowColumn(3, 0));
  EXPECT_EQ(f.pc.keys_in_buffer(), 0);
}

TEST(BreakKey, AnEmptyWriteStillChecks) {
  ConsoleFixture f;
  f.start_cleared();
  f.record_breaks();
  f.pc.press_break();
  const RunOutcome outcome = run_until_exit([&] { f.write(""); });
  EXPECT_TRUE(outcome.terminated_with(EXIT_BREAK));
  EXPECT_EQ(f.break_record.screen, "^C");
}

TEST(BreakKey, ScheduledWhilePrintingActsAfterTheWrite) {
  ConsoleFixture f;
  f.start_cleared();
  f.record_breaks();
  f.script.schedule_break(BreakAt::VIDEO_CALL, 1);  // the scroll in the middle of the text

  const RunOutcome outcome = run_until_exit([&] {
    f.write("\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n" "first\r\nsecond\r\n");
  });

  EXPECT_TRUE(outcome.terminated_with(EXIT_BREAK));
  EXPECT_EQ(f.row(22), "second");
  EXPECT_EQ(f.row(23), "^C");
  EXPECT_EQ(f.row(21), "first");
}

TEST(BreakKey, IgnoredWhenBreakCheckIsOff) {
  ConsoleFixture f;
  f.start_cleared();
  f.record_breaks();
  f.console.state.break_check_enabled = 0;
  f.pc.press_break();  // its 0000h reaches the editor as 03h
  f.script.type_line("ab");

  const RunOutcome outcome = run_until_exit([&] {
    f.write("x\r\n");
    f.read_line();
  });

  EXPECT_FALSE(outcome.exited);
  EXPECT_EQ(f.break_record.raised, 0);
  EXPECT_EQ(f.console.state.break_pending.load(), 0);
  EXPECT_EQ(f.line(), "ab\r\n");
  EXPECT_EQ(f.row(1), "ab");
}

// The hook is all the interrupt does: it neither reads keys nor chains.
TEST(BreakKey, HookOnlySetsThePendingFlag) {
  ConsoleFixture f;
  f.start_cleared();
  f.script.type_text("k");
  const uint32_t calls = f.script.counters().video_calls_total;
  f.pc.raise_break_interrupt();
  EXPECT_EQ(f.console.state.break_pending.load(), 1);
  EXPECT_EQ(f.pc.keys_in_buffer(), 1);
  EXPECT_EQ(f.script.counters().video_calls_total, calls);
  EXPECT_EQ(f.script.counters().unknown_entries.load(), 0u);
}

// Through the frame's own handler the program ends with 255 and no report.
TEST(BreakKey, EndsTheProgramThroughTheFrame) {
  ConsoleFixture f;
  const RunOutcome outcome = run_until_exit([&] {
    start_runtime(f.frame, f.dos);
    f.start_cleared();
    f.script.type_text("ab");
    f.script.schedule_break(BreakAt::KEY_WAIT, 1);
    f.read_line();
  });
  EXPECT_TRUE(outcome.terminated_with(EXIT_BREAK));
  EXPECT_EQ(f.row(0), "ab^C");
  EXPECT_EQ(f.dos.console_output(), "");
}

}  // namespace
