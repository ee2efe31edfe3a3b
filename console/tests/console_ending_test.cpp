#include <gtest/gtest.h>

#include <string>

#include "console/console_operations.h"
#include "frame/channels.h"
#include "frame/run_error_codes.h"
#include "frame_fixture/frame_fixture.h"
#include "platform/platform.h"

// The reported place must lie in a function of this file; see check_io_site
// in termination_test.cpp for why the asm is there.
__attribute__((noinline)) void console_check_io_site(Frame& frame) {
  check_io(frame);
  asm volatile("");
}

namespace {

constexpr Real6 HUNDRED{{0x87, 0, 0, 0, 0, 0x48}};

class ConsoleEndingTest : public FrameTest {
 protected:
  void start_with_console() {
    start();
    console_startup(console, platform, frame);
    clear_screen(console);
  }

  Platform platform{dos, pc, pc};
  Console console;
};

// The whole nesting as it happens: the run-time error's ending writes out the
// pending line through console_write, whose break check raises 23h from
// inside close_channel; the frame's handler enters the ending again.
TEST_F(ConsoleEndingTest, BreakDuringTheClosingWriteOutReentersTheEnding) {
  start_with_console();
  write_real(frame.std_output, frame.state.io_result, HUNDRED, 6, 2);
  pc.press_break();
  frame.state.io_result = 2;

  const RunOutcome outcome = run_until_exit([&] { console_check_io_site(frame); });

  EXPECT_TRUE(outcome.terminated_with(EXIT_BREAK)) << int{outcome.code};
  EXPECT_EQ(report(), "");  // the run-time error's report is not written
  EXPECT_EQ(row_text(pc, 0).substr(0, 8), "100.00^C");
  EXPECT_EQ(frame.state.io_result, IO_NOT_OPEN);
  EXPECT_EQ(frame.std_output.mode, MODE_CLOSED);
  EXPECT_EQ(dos.count_calls(DOS_TERMINATE), 1u);
  expect_vectors_as_before();  // 1Bh, which the console took, among them
}

TEST_F(ConsoleEndingTest, RunTimeErrorWritesThePendingLineBeforeTheReport) {
  start_with_console();
  write_real(frame.std_output, frame.state.io_result, HUNDRED, 8, 2);
  frame.state.io_result = IO_NOT_OPEN_OUTPUT;

  const RunOutcome outcome = run_until_exit([&] { console_check_io_site(frame); });

  EXPECT_TRUE(outcome.terminated_with(IO_NOT_OPEN_OUTPUT));
  // 06h goes on from where the console left the cursor.
  EXPECT_EQ(row_text(pc, 0).substr(0, 8), "  100.00");
  EXPECT_EQ(row_text(pc, 0).substr(8, 18), "Runtime error 105 ");
  EXPECT_TRUE(parse_report(report()).parsed) << report();
  expect_vectors_as_before();
}

}  // namespace
