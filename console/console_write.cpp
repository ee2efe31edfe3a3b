#include "console/console_operations.h"

uint16_t console_write(TextChannel& channel, void* driver) {
  Console& console = *static_cast<Console*>(driver);
  const uint16_t count = channel.buffer_pos;
  channel.buffer_pos = 0;
  if (count > 0) {
    if (console.state.direct_video != 0) {
      write_direct(console, channel.buffer_ptr, count);
    } else {
      for (uint16_t i = 0; i < count; ++i) write_char_bios(console, channel.buffer_ptr[i]);
    }
  }
  // Also with nothing written: a break while printing acts after the line.
  check_break(console);
  return 0;
}
