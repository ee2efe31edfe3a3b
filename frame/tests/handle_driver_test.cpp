/*
 * Runs the standard-handle driver and the critical-error handler on a simulated DOS that records
 * its calls and can be told to fail the next one. The driver tests bind a channel and open it,
 * which makes the driver choose the remaining slots, then check the text DOS received and the
 * calls made for it. The output and call counts of dos add up within a test, even across several
 * binds. The critical-error tests start the whole runtime instead, because start_runtime is what
 * registers the handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/channel_steps.h"
#include "frame/channels.h"
#include "frame/handle_driver.h"
#include "frame/run_error_codes.h"
#include "frame_fixture/frame_fixture.h"
#include "frame_tests/put_text.h"
#include "sim_testing/critical_error.h"

namespace {

class HandleDriverTest : public FrameTest {
 protected:
  // The device information has to be in place before the open, because the driver asks for it
  // there to choose between the device and the file slots.
  void bind_output(uint16_t device_information) {
    dos.handle(1).device_information = device_information;
    bind_channel(channel, "", dos);
    open_output(channel, io_result);
    ASSERT_EQ(io_result, 0);
  }

  // The bytes wait on handle 0 until the first refill; opening for input reads nothing.
  void bind_input(std::string_view bytes) {
    dos.set_input(0, bytes);
    bind_channel(channel, "", dos);
    open_input(channel, io_result);
    ASSERT_EQ(io_result, 0);
  }

  void write_line(std::string_view text) {
    put_text(channel, io_result, text);
    end_output_line(channel, io_result);
  }

  TextChannel channel;
  uint16_t io_result = 0;
};

TEST_F(HandleDriverTest, BindKeepsSeventyNineCharactersOfTheName) {
  const std::string name(100, 'n');
  // Leftovers in these fields show what binding resets. own_buffer is the exception: its 'k'
  // survives, which does no harm because buffer_pos and buffer_end decide which bytes count.
  channel.handle = 7;
  channel.reserved = 3;
  channel.user_data[15] = 1;
  channel.own_buffer[0] = 'k';
  channel.inout_fn = ChannelFn{handle_read, &dos};
  bind_channel(channel, name, dos);
  EXPECT_EQ(std::string(channel.name), name.substr(0, CHANNEL_NAME_MAX));
  EXPECT_EQ(channel.name[CHANNEL_NAME_MAX], '\0');
  EXPECT_EQ(channel.mode, MODE_CLOSED);
  EXPECT_EQ(channel.handle, 0);
  EXPECT_EQ(channel.reserved, 0);
  EXPECT_EQ(channel.buffer_size, CHANNEL_BUFFER_SIZE);
  EXPECT_EQ(channel.buffer_ptr, channel.own_buffer);
  EXPECT_EQ(channel.open_fn.call, handle_open);
  EXPECT_EQ(channel.open_fn.driver, &dos);
  // Binding sets only the open slot. The other three stay absent until handle_open fills them in
  // for the direction and the kind of handle.
  EXPECT_FALSE(channel.inout_fn.present());
  EXPECT_FALSE(channel.flush_fn.present());
  EXPECT_FALSE(channel.close_fn.present());
  EXPECT_EQ(channel.user_data[15], 0);
  EXPECT_EQ(channel.own_buffer[0], 'k');
  EXPECT_TRUE(dos.calls().empty());
}

TEST_F(HandleDriverTest, BindingAnOpenChannelAgainDoesNotCloseIt) {
  bind_output(CONSOLE_OUTPUT_INFO);
  write_line("");
  const size_t calls = dos.calls().size();
  // Binding resets the record without calling DOS, so a caller that wants an open channel closed
  // has to call close_channel first.
  bind_channel(channel, "", dos);
  EXPECT_EQ(channel.mode, MODE_CLOSED);
  EXPECT_EQ(dos.calls().size(), calls);
}

TEST_F(HandleDriverTest, InputOpensHandleZeroWithoutAsking) {
  bind_input("");
  EXPECT_EQ(channel.handle, 0);
  EXPECT_EQ(channel.mode, MODE_INPUT);
  EXPECT_EQ(channel.inout_fn.call, handle_read);
  // With no flush slot, the end-of-statement step of a read does nothing.
  EXPECT_FALSE(channel.flush_fn.present());
  EXPECT_EQ(channel.close_fn.call, handle_close);
  EXPECT_TRUE(dos.calls().empty());
}

struct OutputKindCase {
  const char* name;
  uint16_t device_information;
  // Makes the device query return an error, whatever device_information says.
  bool query_fails;
  bool is_device;
};

TEST_F(HandleDriverTest, OutputSlotsFollowBitSevenOfTheDeviceInformation) {
  // Bit 7 (0x80) alone decides: 0x0080 is a device, while 0xFF7F, with every other bit set, is a
  // file. A failed query counts as a file even though the console's information is set.
  const OutputKindCase cases[] = {
      {"console", CONSOLE_OUTPUT_INFO, false, true},
      {"printer", PRINTER_DEVICE_INFO, false, true},
      {"file", DISK_FILE_INFO, false, false},
      {"bit 7 alone", 0x0080, false, true},
      {"all but bit 7", 0xFF7F, false, false},
      {"failed query", CONSOLE_OUTPUT_INFO, true, false},
  };
  for (const OutputKindCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to be armed before the open, where the query is made.
    if (c.query_fails) dos.fail_next(DOS_IOCTL, DOS_ERROR_INVALID_HANDLE);
    bind_output(c.device_information);
    EXPECT_EQ(io_result, 0);  // a failed query is not reported
    EXPECT_EQ(channel.handle, 1);
    EXPECT_EQ(channel.mode, MODE_OUTPUT);
    EXPECT_EQ(channel.close_fn.call, handle_close);
    EXPECT_EQ(channel.inout_fn.call, c.is_device ? handle_write_device : handle_write_file);
    // The missing flush slot is what keeps a file's line ends in the buffer; on a device the same
    // write function serves both slots.
    EXPECT_EQ(channel.flush_fn.call, c.is_device ? handle_write_device : nullptr);
    EXPECT_EQ(channel.inout_fn.driver, &dos);
  }
}

TEST_F(HandleDriverTest, InOutOpenBecomesOutput) {
  bind_channel(channel, "", dos);
  // open_input and open_output never request this mode, so the test sets it and calls the slot
  // directly.
  channel.mode = MODE_INOUT;
  EXPECT_EQ(handle_open(channel, &dos), 0);
  EXPECT_EQ(channel.mode, MODE_OUTPUT);
  EXPECT_EQ(channel.handle, 1);
}

TEST_F(HandleDriverTest, DeviceGetsEachLineAtItsEnd) {
  bind_output(CONSOLE_OUTPUT_INFO);
  write_line("one");
  EXPECT_EQ(dos.output_text(1), "one\r\n");
  write_line("two");
  EXPECT_EQ(dos.output_text(1), "one\r\ntwo\r\n");
  EXPECT_EQ(channel.buffer_pos, 0);
}

TEST_F(HandleDriverTest, FileGetsTextWhenTheBufferFillsAndAtClose) {
  bind_output(DISK_FILE_INFO);
  write_line("one");
  EXPECT_EQ(dos.count_calls(DOS_WRITE), 0u);
  // With "one" and its line end, 5 bytes are already pending. The 130 characters and their CR LF
  // make 137, so 128 go out when the buffer fills and the last 9 wait for the close.
  const std::string long_line(130, 'x');
  write_line(long_line);
  EXPECT_EQ(dos.output_text(1).size(), 128u);
  close_channel(channel, io_result);
  EXPECT_EQ(dos.output_text(1), "one\r\n" + long_line + "\r\n");
  EXPECT_EQ(io_result, 0);
  EXPECT_EQ(dos.count_calls(DOS_CLOSE), 0u);  // handle 1 stays open
}

// Negative, so it cannot be taken for a byte count; 0 is a real count, a write that takes nothing.
constexpr int WRITE_FAILS = -1;

struct WriteFailureCase {
  const char* name;
  uint16_t device_information;
  const char* text;
  int taken;  // the bytes the write takes, or WRITE_FAILS with DOS_ERROR_WRITE_FAULT
  uint16_t expected;
};

TEST_F(HandleDriverTest, WriteFailuresReachIoResult) {
  // For a file the bytes taken are compared with the bytes asked for: 5 of 6 gives 101, 6 of 6
  // gives 0. For a device 2 of 6 still counts as success, and only an error from DOS is reported.
  const WriteFailureCase cases[] = {
      {"file short write", DISK_FILE_INFO, "abcdef", 2, IO_SHORT_WRITE},
      {"file short by one byte", DISK_FILE_INFO, "abcdef", 5, IO_SHORT_WRITE},
      {"file write taken whole", DISK_FILE_INFO, "abcdef", 6, 0},
      {"file write of one byte taking none", DISK_FILE_INFO, "a", 0, IO_SHORT_WRITE},
      {"device short write is not compared", CONSOLE_OUTPUT_INFO, "abcdef", 2, 0},
      {"file DOS error", DISK_FILE_INFO, "abcdef", WRITE_FAILS, DOS_ERROR_WRITE_FAULT},
      {"device DOS error", CONSOLE_OUTPUT_INFO, "abcdef", WRITE_FAILS, DOS_ERROR_WRITE_FAULT},
  };
  for (const WriteFailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // No channel operation clears io_result, and bind_output asserts that it is 0, so the last
    // case's code must go first.
    io_result = 0;
    bind_output(c.device_information);
    put_text(channel, io_result, c.text);
    // The text is shorter than the buffer and has no line end, so nothing has been written yet and
    // the armed outcome meets the one write made by the close.
    if (c.taken == WRITE_FAILS) dos.fail_next(DOS_WRITE, DOS_ERROR_WRITE_FAULT);
    else dos.short_write_next(static_cast<uint16_t>(c.taken));
    close_channel(channel, io_result);
    EXPECT_EQ(io_result, c.expected);
    // The buffer is emptied even after a failed or short write, so the same text is not sent
    // twice.
    EXPECT_EQ(channel.buffer_pos, 0);
    EXPECT_EQ(channel.mode, MODE_CLOSED);
  }
}

TEST_F(HandleDriverTest, ReadFillsTheBufferFromHandleZero) {
  bind_input("ab\r\nxy");
  end_input_line(channel, io_result);
  EXPECT_EQ(channel.buffer_pos, 4);
  EXPECT_EQ(channel.buffer_end, 6);
  // An ASSERT, because back() below needs at least one recorded call.
  ASSERT_EQ(dos.count_calls(DOS_READ), 1u);
  EXPECT_EQ(dos.calls().back().count, CHANNEL_BUFFER_SIZE);
  end_input_line(channel, io_result);  // "xy", then the end of input
  // The refill after "xy" brings no bytes and leaves both positions at 0. That ends the line
  // through 1Ah and is not an error.
  EXPECT_EQ(channel.buffer_pos, 0);
  EXPECT_EQ(channel.buffer_end, 0);
  EXPECT_EQ(io_result, 0);
}

TEST_F(HandleDriverTest, FailedReadGivesTheDosCodeAndAnEmptyBuffer) {
  // Input is waiting on the handle, so the empty buffer at the end comes from the failed read and
  // not from a lack of text.
  bind_input("ab\r\n");
  dos.fail_next(DOS_READ, DOS_ERROR_READ_FAULT);
  // Equal positions mean the buffer is used up, which forces the refill that meets the armed
  // failure.
  channel.buffer_pos = channel.buffer_end = 0;
  end_input_line(channel, io_result);
  EXPECT_EQ(io_result, DOS_ERROR_READ_FAULT);
  EXPECT_EQ(channel.buffer_pos, 0);
  EXPECT_EQ(channel.buffer_end, 0);
}

TEST_F(HandleDriverTest, StandardHandlesAreNeverClosed) {
  for (uint16_t handle = 0; handle <= 4; ++handle) {
    // The slot is called directly on a channel that was never bound or opened; it only needs the
    // handle.
    channel.handle = handle;
    EXPECT_EQ(handle_close(channel, &dos), 0) << handle;
  }
  EXPECT_EQ(dos.count_calls(DOS_CLOSE), 0u);
}

TEST_F(HandleDriverTest, OtherHandlesAreClosedAndTheirErrorsPassThrough) {
  // 5 is the first handle above the range that stays open, so this close must reach DOS.
  dos.open_file_handle(5);
  channel.handle = 5;
  EXPECT_EQ(handle_close(channel, &dos), 0);
  EXPECT_EQ(dos.count_calls(DOS_CLOSE), 1u);
  EXPECT_EQ(dos.calls().back().handle, 5);
  EXPECT_EQ(handle_close(channel, &dos), DOS_ERROR_INVALID_HANDLE);  // closed already
}

// --- the critical-error handler --------------------------------------------

struct CriticalCase {
  uint8_t function;
  uint8_t critical_code;
  // What the interrupted DOS call returns to its caller as the error code.
  uint16_t expected;
};

TEST_F(FrameTest, CriticalErrorFailsTheCallWithItsCode) {
  // The code's low five bits are added to 150: 0x0A gives 160, and 0xE3 & 0x1F is 3, giving 153.
  // The functions 0x38 and 0x39 sit on either side of the handle limit, and below it the result is
  // FFFFh whatever the code.
  const CriticalCase cases[] = {
      {DOS_READ, 0x02, 152},  {DOS_WRITE, 0x0A, 160}, {DOS_CLOSE, 0x00, 150},
      {0x39, 0x1F, 181},      {DOS_WRITE, 0xE3, 153},  // only the low 5 bits count
      {0x38, 0x02, 0xFFFF},   {0x0F, 0x0A, 0xFFFF},
  };
  start();
  for (const CriticalCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int{c.function} << " " << int{c.critical_code});
    // Counted anew for each case, since the handler must call 54h exactly once per error, also
    // when the result is FFFFh.
    const size_t verify_before = dos.count_calls(DOS_GET_VERIFY);
    EXPECT_EQ(enter_critical_error(pc, c.function, c.critical_code), c.expected);
    EXPECT_EQ(dos.count_calls(DOS_GET_VERIFY), verify_before + 1);
  }
  EXPECT_EQ(dos.count_calls(DOS_TERMINATE), 0u);  // the handler returns
}

TEST_F(FrameTest, CriticalErrorDuringAWriteReachesIoResult) {
  start();
  // The handler turns 0x0A into 160, the driver's write returns that as its error, and call_slot
  // stores it. The write happens at the line end, so std_output has to be on a character device
  // here; a file would keep the three bytes buffered.
  dos.critical_error_next(DOS_WRITE, 0x0A);
  put_text(frame.std_output, frame.state.io_result, "x");
  end_output_line(frame.std_output, frame.state.io_result);
  EXPECT_EQ(frame.state.io_result, IO_CRITICAL_BASE + 0x0A);
  EXPECT_EQ(dos.count_calls(DOS_GET_VERIFY), 1u);
}

}  // namespace
