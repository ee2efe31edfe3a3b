/*
 * Checks how the console takes over a text channel in two steps. console_bind readies the channel
 * with its own buffer, an empty name and console_open in the open slot. console_open then turns
 * the requested mode into the remaining three slots, each with the Console as its driver. The last
 * two tests call through to the functions themselves: the no-op, and the in/out slot of std_output
 * on a started console.
 */
#include <gtest/gtest.h>

#include "console_tests/console_fixture.h"

namespace {

// Only its address matters: it sits in inout_fn to show that binding leaves that slot alone.
uint16_t never_called(TextChannel&, void*) { return 99; }

TEST(ConsoleChannel, BindSetsTheDriverAndLeavesTheRest) {
  Console console;
  TextChannel channel;
  // Odd starting values make any overwrite visible: buffer_size 7 must be replaced, while
  // buffer_pos 3 must survive.
  channel.handle = 5;
  channel.mode = MODE_OUTPUT;
  channel.buffer_size = 7;
  channel.buffer_pos = 3;
  channel.buffer_end = 4;
  channel.inout_fn = ChannelFn{never_called, nullptr};
  channel.user_data[0] = 0xAA;
  channel.name[0] = 'X';
  channel.name[1] = 'Y';

  console_bind(console, channel);

  EXPECT_EQ(channel.mode, MODE_CLOSED);
  EXPECT_EQ(channel.buffer_size, CHANNEL_BUFFER_SIZE);
  EXPECT_EQ(channel.buffer_ptr, channel.own_buffer);
  EXPECT_EQ(channel.open_fn.call, &console_open);
  EXPECT_EQ(channel.open_fn.driver, &console);
  EXPECT_EQ(channel.name[0], '\0');
  // Left for the open (which resets the positions) or never touched.
  EXPECT_EQ(channel.handle, 5);
  EXPECT_EQ(channel.buffer_pos, 3);
  EXPECT_EQ(channel.buffer_end, 4);
  EXPECT_EQ(channel.inout_fn.call, &never_called);
  EXPECT_EQ(channel.user_data[0], 0xAA);
}

// One open: mode requested, mode left behind, expected functions. Output has the same function in
// both slots, so a full buffer and a flush are written alike.
struct OpenCase {
  uint16_t mode_in;
  uint16_t mode_out;
  uint16_t (*inout)(TextChannel&, void*);
  uint16_t (*flush)(TextChannel&, void*);
};

TEST(ConsoleChannel, OpenFillsTheSlotsForTheMode) {
  const OpenCase cases[] = {
      {MODE_INPUT, MODE_INPUT, console_read_line, console_no_op},
      {MODE_OUTPUT, MODE_OUTPUT, console_write, console_write},
      {MODE_INOUT, MODE_OUTPUT, console_write, console_write},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.mode_in);
    Console console;
    TextChannel channel;
    channel.mode = c.mode_in;
    EXPECT_EQ(console_open(channel, &console), 0);
    EXPECT_EQ(channel.mode, c.mode_out);
    EXPECT_EQ(channel.inout_fn.call, c.inout);
    EXPECT_EQ(channel.flush_fn.call, c.flush);
    EXPECT_EQ(channel.close_fn.call, &console_no_op);
    for (const ChannelFn* slot : {&channel.inout_fn, &channel.flush_fn, &channel.close_fn}) {
      EXPECT_EQ(slot->driver, &console);
    }
  }
}

TEST(ConsoleChannel, NoOpDoesNothing) {
  TextChannel channel;
  channel.buffer_pos = 9;
  EXPECT_EQ(console_no_op(channel, nullptr), 0);
  EXPECT_EQ(channel.buffer_pos, 9);
}

// The write slot takes buffer_pos characters and leaves the buffer empty.
TEST(ConsoleChannel, WriteConsumesTheBuffer) {
  ConsoleFixture f;
  f.start_cleared();
  TextChannel& out = f.frame.std_output;
  const char text[] = "12.34\r\n";
  // Five characters plus CR and LF; the literal's terminating NUL is not copied.
  std::memcpy(out.buffer_ptr, text, 7);
  out.buffer_ptr[7] = 'Z';  // beyond buffer_pos: not written
  out.buffer_pos = 7;
  EXPECT_EQ(out.inout_fn.call(out, out.inout_fn.driver), 0);
  EXPECT_EQ(out.buffer_pos, 0);
  EXPECT_EQ(f.row(0), "12.34");
  EXPECT_EQ(f.row(1), "");
  EXPECT_EQ(at(f.pc.cursor()), RowColumn(1, 0));
  EXPECT_EQ(f.frame.state.io_result, 0);
}

}  // namespace
