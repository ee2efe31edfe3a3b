#include "console/console_operations.h"

void console_bind(Console& console, TextChannel& channel) {
  // The handle, positions and the other slots are left for the open.
  channel.mode = MODE_CLOSED;
  channel.buffer_size = CHANNEL_BUFFER_SIZE;
  channel.buffer_ptr = channel.own_buffer;
  channel.open_fn = ChannelFn{console_open, &console};
  channel.name[0] = '\0';
}
