/*
 * Fills the channel's slots by its mode: input gets the line reader, anything else becomes output.
 */
#include "console/console_operations.h"

uint16_t console_open(TextChannel& channel, void* console) {
  if (channel.mode == MODE_INPUT) {
    channel.inout_fn = ChannelFn{console_read_line, console};
    channel.flush_fn = ChannelFn{console_no_op, console};
    channel.close_fn = ChannelFn{console_no_op, console};
    return 0;
  }
  // An append-style open writes like any output.
  channel.mode = MODE_OUTPUT;
  channel.inout_fn = ChannelFn{console_write, console};
  // Flushing is the same write, which empties the buffer and resets buffer_pos.
  channel.flush_fn = ChannelFn{console_write, console};
  channel.close_fn = ChannelFn{console_no_op, console};
  return 0;
}
