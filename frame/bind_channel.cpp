#include <algorithm>
#include <cstring>

#include "frame/channels.h"
#include "frame/handle_driver.h"

void bind_channel(TextChannel& channel, std::string_view name, Dos& dos) {
  // The previous mode is not looked at: an open channel bound again is not
  // closed. own_buffer is left as it is.
  channel.handle = 0;
  channel.mode = MODE_CLOSED;
  channel.buffer_size = CHANNEL_BUFFER_SIZE;
  channel.reserved = 0;
  channel.buffer_pos = 0;
  channel.buffer_end = 0;
  channel.buffer_ptr = channel.own_buffer;
  channel.open_fn = ChannelFn{handle_open, &dos};
  channel.inout_fn = ChannelFn{};
  channel.flush_fn = ChannelFn{};
  channel.close_fn = ChannelFn{};
  std::memset(channel.user_data, 0, sizeof channel.user_data);

  const size_t kept = std::min<size_t>(name.size(), CHANNEL_NAME_MAX);
  std::memset(channel.name, 0, sizeof channel.name);
  std::memcpy(channel.name, name.data(), kept);
}
