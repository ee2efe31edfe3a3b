#include "frame/channel_steps.h"
#include "frame/channels.h"

void end_input_line(TextChannel& channel, uint16_t& io_result) {
  if (begin_input(channel, io_result)) {
    for (;;) {
      const uint8_t c = get_char(channel, io_result);
      if (c == CHAR_END_OF_TEXT) break;  // left for the next read
      ++channel.buffer_pos;
      if (c == CHAR_CR) {
        // At most one LF right behind the CR belongs to the line.
        if (get_char(channel, io_result) == CHAR_LF) ++channel.buffer_pos;
        break;
      }
    }
  }
  finish_statement(channel, io_result);
}
