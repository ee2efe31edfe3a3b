/*
 * Tests the channel operations and the steps under them against a driver that records its calls.
 * An entry in driver.calls is a slot's name and buffer_pos at the moment of the call, so
 * "inout:128" is a write-out of a full buffer. SetUp binds the channel, and open_for opens it and
 * empties the log, so later expectations list only what the tested operation called. Where a test
 * needs an exact position or a pending error, it sets buffer_pos or io_result directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "frame/channel_steps.h"
#include "frame/channels.h"
#include "frame/run_error_codes.h"
#include "frame_tests/put_text.h"
#include "frame_tests/test_driver.h"

namespace {

using Calls = std::vector<std::string>;

class ChannelTest : public ::testing::Test {
 protected:
  void SetUp() override { bind_test_channel(channel, driver); }

  // io_result must be 0 before this, since an open never clears a pending code. A failed ASSERT_EQ
  // leaves only this helper; the calling test goes on.
  void open_for(uint16_t mode) {
    if (mode == MODE_INPUT) open_input(channel, io_result);
    else open_output(channel, io_result);
    ASSERT_EQ(io_result, 0);
    driver.calls.clear();
  }

  // Makes the bytes look like a refill that has just arrived, so the first read finds text without
  // calling inout_fn. Call it after the open, which sets both positions to 0. The bytes must fit
  // in CHANNEL_BUFFER_SIZE.
  void fill_input(std::string_view bytes) {
    std::memcpy(channel.own_buffer, bytes.data(), bytes.size());
    channel.buffer_pos = 0;
    channel.buffer_end = static_cast<uint16_t>(bytes.size());
  }

  // The leading :: is needed: without it the name would find this member, not the shared helper.
  void put_text(std::string_view text) { ::put_text(channel, io_result, text); }

  TestDriver driver;
  TextChannel channel;
  uint16_t io_result = 0;
};

// --- opening and closing -------------------------------------------------

TEST_F(ChannelTest, OpenSetsTheModeAndPositionsBeforeTheDriverOpen) {
  // Stale positions: "open:0" below then proves that buffer_pos was reset before the driver ran,
  // not after.
  channel.buffer_pos = 9;
  channel.buffer_end = 9;
  open_output(channel, io_result);
  EXPECT_EQ(driver.calls, (Calls{"open:0"}));
  EXPECT_EQ(channel.mode, MODE_OUTPUT);
  EXPECT_EQ(channel.buffer_end, 0);
  EXPECT_EQ(io_result, 0);
}

TEST_F(ChannelTest, OpenOfAnOpenChannelWritesOutAndClosesFirstWithoutFlush) {
  open_for(MODE_OUTPUT);
  put_text("abc");
  open_output(channel, io_result);
  // The three pending characters go out through inout_fn, and "close:0" shows the buffer was
  // already empty when the driver closed.
  EXPECT_EQ(driver.calls, (Calls{"inout:3", "close:0", "open:0"}));
  EXPECT_EQ(driver.written, "abc");
  EXPECT_EQ(channel.mode, MODE_OUTPUT);
}

TEST_F(ChannelTest, FailedDriverOpenLeavesTheChannelClosed) {
  driver.open_result = 5;
  open_input(channel, io_result);
  EXPECT_EQ(io_result, 5);
  EXPECT_EQ(channel.mode, MODE_CLOSED);
}

TEST_F(ChannelTest, OpenRunsWhileAnErrorIsPending) {
  // The driver's open returns 0, so the 7 stays and the mode is kept; an open is judged by its own
  // result alone.
  io_result = 7;
  open_input(channel, io_result);
  EXPECT_EQ(driver.calls, (Calls{"open:0"}));
  EXPECT_EQ(channel.mode, MODE_INPUT);
  EXPECT_EQ(io_result, 7);
}

TEST_F(ChannelTest, CloseOfOutputWritesOutThenClosesEvenWhenTheWriteFails) {
  open_for(MODE_OUTPUT);
  put_text("xy");
  io_result = 7;  // a pending error does not stop the write-out
  // The failed write-out puts 29 over the pending 7. The close that follows succeeds, and a zero
  // result leaves the 29 in place.
  driver.inout_result = 29;
  close_channel(channel, io_result);
  EXPECT_EQ(driver.calls, (Calls{"inout:2", "close:0"}));
  EXPECT_EQ(driver.written, "xy");
  EXPECT_EQ(io_result, 29);
  EXPECT_EQ(channel.mode, MODE_CLOSED);
}

TEST_F(ChannelTest, CloseOfInputOnlyClosesAndKeepsTheCloseError) {
  open_for(MODE_INPUT);
  driver.close_result = 6;
  close_channel(channel, io_result);
  // There is no "inout" entry because an input channel has no pending text to write out.
  EXPECT_EQ(driver.calls, (Calls{"close:0"}));
  EXPECT_EQ(io_result, 6);
  EXPECT_EQ(channel.mode, MODE_CLOSED);
}

// --- mode errors ---------------------------------------------------------

struct ModeErrorCase {
  const char* name;
  // Written into the record by hand before the call, and expected back unchanged.
  uint16_t mode;
  std::function<void(TextChannel&, uint16_t&)> operation;
  uint16_t expected;
};

TEST_F(ChannelTest, ModeErrorsCallNoDriverAndLeaveTheRecord) {
  // An open accepts the closed, input and output modes and refuses anything else with 102, so
  // MODE_INOUT fails just as 0x0000 and 0x1234 do. Closing a channel open for neither direction
  // gives 103. The line operations want their own direction and give 104 or 105 otherwise.
  const std::vector<ModeErrorCase> cases = {
      {"open_input of in/out", MODE_INOUT, open_input, IO_NOT_BOUND},
      {"open_output of in/out", MODE_INOUT, open_output, IO_NOT_BOUND},
      {"open_input of unbound", 0x0000, open_input, IO_NOT_BOUND},
      {"open_output of unbound", 0x1234, open_output, IO_NOT_BOUND},
      {"close of closed", MODE_CLOSED, close_channel, IO_NOT_OPEN},
      {"close of in/out", MODE_INOUT, close_channel, IO_NOT_OPEN},
      {"read line of output", MODE_OUTPUT, end_input_line, IO_NOT_OPEN_INPUT},
      {"read line of closed", MODE_CLOSED, end_input_line, IO_NOT_OPEN_INPUT},
      {"line end of input", MODE_INPUT, end_output_line, IO_NOT_OPEN_OUTPUT},
      {"line end of closed", MODE_CLOSED, end_output_line, IO_NOT_OPEN_OUTPUT},
  };
  for (const ModeErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new driver and record for each case, so calls and positions cannot carry over from the one
    // before.
    TestDriver quiet;
    TextChannel record;
    bind_test_channel(record, quiet);
    record.mode = c.mode;
    // Slots a driver's open would have set; only a finish_statement of the
    // operation itself may call flush.
    record.inout_fn = ChannelFn{test_inout, &quiet};
    record.close_fn = ChannelFn{test_close, &quiet};
    // A non-zero position, so a reset, a stored character or a consumed one would show in the
    // check below.
    record.buffer_pos = 3;
    record.buffer_end = 5;
    uint16_t result = 0;
    c.operation(record, result);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(record.mode, c.mode);
    EXPECT_EQ(record.buffer_pos, 3);
    // The streamed front() is evaluated only when the check fails, which means that calls has an
    // entry.
    EXPECT_TRUE(quiet.calls.empty()) << quiet.calls.front();
  }
}

TEST_F(ChannelTest, LaterFailuresOverwriteTheEarlierCode) {
  close_channel(channel, io_result);  // closed: 103
  EXPECT_EQ(io_result, IO_NOT_OPEN);
  // Set by hand so that the open is refused before it reaches the driver; its 102 then replaces
  // the 103.
  channel.mode = MODE_INOUT;
  open_input(channel, io_result);
  EXPECT_EQ(io_result, IO_NOT_BOUND);
}

// --- output line ends ----------------------------------------------------

TEST_F(ChannelTest, LineEndAt126FillsTheBufferWritesItOutThenFlushesEmpty) {
  open_for(MODE_OUTPUT);
  // Two of the 128 bytes are free: CR goes to 126, LF to 127, and the full buffer is written out
  // at once. The flush still runs, with nothing pending.
  channel.buffer_pos = 126;
  end_output_line(channel, io_result);
  EXPECT_EQ(driver.calls, (Calls{"inout:128", "flush:0"}));
  EXPECT_EQ(channel.own_buffer[126], 0x0D);
  EXPECT_EQ(channel.own_buffer[127], 0x0A);
  EXPECT_EQ(driver.written.size(), 128u);
  EXPECT_EQ(channel.buffer_pos, 0);
}

TEST_F(ChannelTest, LineEndAt125OnlyFlushes) {
  open_for(MODE_OUTPUT);
  // CR and LF land at 125 and 126, leaving one byte free, so the text waits for the flush, which
  // sees 127 pending bytes.
  channel.buffer_pos = 125;
  end_output_line(channel, io_result);
  EXPECT_EQ(driver.calls, (Calls{"flush:127"}));
  EXPECT_EQ(driver.written.substr(125), "\r\n");
}

TEST_F(ChannelTest, LineEndWithAPendingErrorWritesAndCallsNothing) {
  open_for(MODE_OUTPUT);
  put_text("ab");
  io_result = 7;
  end_output_line(channel, io_result);
  EXPECT_TRUE(driver.calls.empty());
  EXPECT_EQ(channel.buffer_pos, 2);
  EXPECT_EQ(io_result, 7);
}

TEST_F(ChannelTest, FailedWriteOutGoesOnFillingAndSkipsTheFlush) {
  open_for(MODE_OUTPUT);
  driver.inout_result = 29;
  channel.buffer_pos = 127;
  end_output_line(channel, io_result);  // CR fills the buffer, LF goes on at 0
  EXPECT_EQ(io_result, 29);
  // The position went back to 0 although the write-out failed, so the LF lands in own_buffer[0]
  // and not past the end of the buffer.
  EXPECT_EQ(channel.buffer_pos, 1);
  EXPECT_EQ(channel.own_buffer[0], 0x0A);
  EXPECT_EQ(driver.calls, (Calls{"inout:128"}));
}

TEST_F(ChannelTest, AbsentFlushIsNotCalled) {
  open_for(MODE_OUTPUT);
  // The handle driver leaves a file's channel in this state: the line end is stored and waits for
  // a full buffer or the close.
  channel.flush_fn = ChannelFn{};
  end_output_line(channel, io_result);
  EXPECT_TRUE(driver.calls.empty());
  EXPECT_EQ(channel.buffer_pos, 2);
}

TEST_F(ChannelTest, FlushErrorReachesIoResult) {
  open_for(MODE_OUTPUT);
  driver.flush_result = 160;
  end_output_line(channel, io_result);
  EXPECT_EQ(io_result, 160);
}

// --- input lines ---------------------------------------------------------

struct InputLineCase {
  const char* buffer;
  uint16_t expected_pos;
};

TEST_F(ChannelTest, InputLineConsumesThroughCrAndOneLf) {
  const InputLineCase cases[] = {
      {"ab\r\nxy", 4},     // CR LF: just after the LF
      {"ab\rxy", 3},       // CR alone: just after the CR
      {"ab\x1a\r\n", 2},   // end-of-text mark: stops at it, not consumed
      {"ab\r\r\n", 3},     // second CR stays for the next line
      {"\r\n", 2},
  };
  for (const InputLineCase& c : cases) {
    // PrintToString escapes CR, LF and 1Ah, so the trace stays readable.
    SCOPED_TRACE(testing::PrintToString(std::string(c.buffer)));
    bind_test_channel(channel, driver);
    open_for(MODE_INPUT);
    // The conversion from const char* stops at the first NUL, so a case cannot contain a zero
    // byte.
    fill_input(c.buffer);
    end_input_line(channel, io_result);
    EXPECT_EQ(channel.buffer_pos, c.expected_pos);
    EXPECT_EQ(io_result, 0);
    // Reading a line also ends with the end-of-statement flush, and it comes after the characters
    // have been consumed.
    EXPECT_EQ(driver.calls, (Calls{"flush:" + std::to_string(c.expected_pos)}));
    driver.calls.clear();
  }
}

TEST_F(ChannelTest, InputLineRefillsAsOftenAsNeeded) {
  open_for(MODE_INPUT);
  // "ab" is used up at 2, then "c\r" at 2 with its CR consumed. Looking for the LF brings in
  // "\nz", of which only the LF is taken, so the flush sees 1 and the z is left for the next read.
  driver.refills = {"ab", "c\r", "\nz"};
  end_input_line(channel, io_result);
  EXPECT_EQ(driver.calls, (Calls{"inout:0", "inout:2", "inout:2", "flush:1"}));
  EXPECT_EQ(channel.buffer_pos, 1);
  EXPECT_EQ(channel.buffer_end, 2);
}

TEST_F(ChannelTest, InputLineOnAnEmptyRefillEndsAtOnce) {
  open_for(MODE_INPUT);
  // No refill is queued, so the buffer stays empty and get_char gives 1Ah, which ends the line
  // without being consumed.
  end_input_line(channel, io_result);
  EXPECT_EQ(driver.calls, (Calls{"inout:0", "flush:0"}));
  EXPECT_EQ(channel.buffer_pos, 0);
  EXPECT_EQ(channel.buffer_end, 0);
}

TEST_F(ChannelTest, InputLineEndingInTheRefillAfterCrLooksForItsLf) {
  open_for(MODE_INPUT);
  // The CR is the last byte of its refill, so only another refill can show whether an LF follows.
  // Without it the LF would be left over as the start of the next line.
  driver.refills = {"ab\r", "\nc"};
  end_input_line(channel, io_result);
  EXPECT_EQ(channel.buffer_pos, 1);
  EXPECT_EQ(channel.own_buffer[1], 'c');
}

TEST_F(ChannelTest, FailedRefillSeesTheEndAndKeepsTheError) {
  open_for(MODE_INPUT);
  // The refill fails and delivers nothing, so get_char reports the end of the text and the loop
  // stops instead of asking again.
  driver.inout_result = 30;
  end_input_line(channel, io_result);
  EXPECT_EQ(io_result, 30);
  EXPECT_EQ(driver.calls, (Calls{"inout:0"}));  // no flush with an error
}

TEST_F(ChannelTest, InputLineWithAPendingErrorReadsNothing) {
  open_for(MODE_INPUT);
  fill_input("ab\r\n");
  io_result = 7;
  end_input_line(channel, io_result);
  EXPECT_EQ(channel.buffer_pos, 0);
  EXPECT_TRUE(driver.calls.empty());
  EXPECT_EQ(io_result, 7);
}

// --- steps ---------------------------------------------------------------

TEST_F(ChannelTest, GetCharDoesNotConsume) {
  open_for(MODE_INPUT);
  fill_input("q");
  EXPECT_EQ(get_char(channel, io_result), 'q');
  EXPECT_EQ(get_char(channel, io_result), 'q');
  EXPECT_EQ(channel.buffer_pos, 0);
  EXPECT_TRUE(driver.calls.empty());
}

TEST_F(ChannelTest, SlotHelperKeepsOnlyNonZeroResults) {
  io_result = 7;
  // A lambda without captures converts to the plain function pointer a slot holds; these two
  // ignore the driver pointer, so it can be null.
  const ChannelFn ok{[](TextChannel&, void*) -> uint16_t { return 0; }, nullptr};
  EXPECT_EQ(call_slot(ok, channel, io_result), 0);
  EXPECT_EQ(io_result, 7);
  const ChannelFn failing{[](TextChannel&, void*) -> uint16_t { return 9; }, nullptr};
  EXPECT_EQ(call_slot(failing, channel, io_result), 9);
  EXPECT_EQ(io_result, 9);
}

}  // namespace
