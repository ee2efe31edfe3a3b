/*
 * Holds the steps shared by reads and writes on a text channel. A transfer begins only with
 * io_result at zero and the right mode; characters then pass through the buffer, and inout_fn is
 * called when it is full or used up.
 */
#include "frame/channel_steps.h"

#include "frame/run_error_codes.h"

uint16_t call_slot(const ChannelFn& slot, TextChannel& channel,
                   uint16_t& io_result) {
  if (!slot.present()) return 0;
  const uint16_t result = slot.call(channel, slot.driver);
  // Success does not clear an error recorded earlier.
  if (result != 0) io_result = result;
  return result;
}

namespace {

bool begin_transfer(const TextChannel& channel, uint16_t& io_result,
                    uint16_t mode, uint16_t wrong_mode_error) {
  if (io_result != 0) return false;
  if (channel.mode != mode) {
    io_result = wrong_mode_error;
    return false;
  }
  return true;
}

}  // namespace

bool begin_output(const TextChannel& channel, uint16_t& io_result) {
  return begin_transfer(channel, io_result, MODE_OUTPUT, IO_NOT_OPEN_OUTPUT);
}

bool begin_input(const TextChannel& channel, uint16_t& io_result) {
  return begin_transfer(channel, io_result, MODE_INPUT, IO_NOT_OPEN_INPUT);
}

void put_char(TextChannel& channel, uint16_t& io_result, uint8_t c) {
  channel.buffer_ptr[channel.buffer_pos] = c;
  ++channel.buffer_pos;
  // The driver has to reset buffer_pos, or the next character would land past the buffer.
  if (channel.buffer_pos == channel.buffer_size)
    call_slot(channel.inout_fn, channel, io_result);
}

uint8_t get_char(TextChannel& channel, uint16_t& io_result) {
  if (channel.buffer_pos == channel.buffer_end) {
    call_slot(channel.inout_fn, channel, io_result);
    if (channel.buffer_pos == channel.buffer_end) return CHAR_END_OF_TEXT;
  }
  // Does not advance: the caller moves buffer_pos once it has taken the character.
  return channel.buffer_ptr[channel.buffer_pos];
}

void finish_statement(TextChannel& channel, uint16_t& io_result) {
  if (!channel.flush_fn.present()) return;
  if (io_result != 0) return;
  call_slot(channel.flush_fn, channel, io_result);
}
