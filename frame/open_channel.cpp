/*
 * Opens a channel by setting its mode and emptying its buffer positions before the driver's open
 * slot runs, since that slot goes by the mode and may change it.
 */
#include "frame/channel_steps.h"
#include "frame/channels.h"
#include "frame/run_error_codes.h"

namespace {

void open_channel(TextChannel& channel, uint16_t& io_result,
                  uint16_t requested_mode) {
  // An open channel passes through closed; an unbound record is refused.
  if (channel.mode == MODE_INPUT || channel.mode == MODE_OUTPUT) {
    close_channel(channel, io_result);
  } else if (channel.mode != MODE_CLOSED) {
    io_result = IO_NOT_BOUND;
    return;
  }
  channel.mode = requested_mode;
  channel.buffer_pos = 0;
  channel.buffer_end = 0;
  // Tests the slot's own result, not io_result, so an error already pending does not undo a good
  // open.
  if (call_slot(channel.open_fn, channel, io_result) != 0)
    channel.mode = MODE_CLOSED;
}

}  // namespace

void open_input(TextChannel& channel, uint16_t& io_result) {
  open_channel(channel, io_result, MODE_INPUT);
}

void open_output(TextChannel& channel, uint16_t& io_result) {
  open_channel(channel, io_result, MODE_OUTPUT);
}
