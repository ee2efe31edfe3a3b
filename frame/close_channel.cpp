#include "frame/channel_steps.h"
#include "frame/channels.h"
#include "frame/run_error_codes.h"

void close_channel(TextChannel& channel, uint16_t& io_result) {
  // Neither io_result nor flush_fn is looked at: the write-out always runs.
  if (channel.mode == MODE_OUTPUT) {
    call_slot(channel.inout_fn, channel, io_result);
  } else if (channel.mode != MODE_INPUT) {
    io_result = IO_NOT_OPEN;
    return;
  }
  call_slot(channel.close_fn, channel, io_result);
  channel.mode = MODE_CLOSED;
}
