/*
 * Puts CR and LF through the buffer; finish_statement runs even when output was refused.
 */
#include "frame/channel_steps.h"
#include "frame/channels.h"

void end_output_line(TextChannel& channel, uint16_t& io_result) {
  if (begin_output(channel, io_result)) {
    put_char(channel, io_result, CHAR_CR);
    put_char(channel, io_result, CHAR_LF);
  }
  finish_statement(channel, io_result);
}
