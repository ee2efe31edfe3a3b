#pragma once
#include <cstdint>
#include <string_view>

#include "frame/channel_steps.h"

// Characters into a channel as a write statement stores them, without a line
// end or flush.
inline void put_text(TextChannel& channel, uint16_t& io_result, std::string_view text) {
  for (char c : text) put_char(channel, io_result, static_cast<uint8_t>(c));
}
