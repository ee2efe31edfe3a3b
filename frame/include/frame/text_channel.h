#pragma once
#include <cstdint>

#include "platform/control_characters.h"

inline constexpr uint16_t MODE_CLOSED = 0xD7B0;
inline constexpr uint16_t MODE_INPUT = 0xD7B1;
inline constexpr uint16_t MODE_OUTPUT = 0xD7B2;
inline constexpr uint16_t MODE_INOUT = 0xD7B3;

// A channel's lines end in CHAR_CR CHAR_LF; the end-of-text mark.
inline constexpr uint8_t CHAR_END_OF_TEXT = 0x1A;

inline constexpr uint16_t CHANNEL_BUFFER_SIZE = 128;
inline constexpr uint16_t CHANNEL_NAME_MAX = 79;

struct TextChannel;

// A driver slot: the function and the driver instance it belongs to, as a far
// code pointer is an offset and a segment. Absent when `call` is null.
struct ChannelFn {
  uint16_t (*call)(TextChannel& channel, void* driver) = nullptr;
  void* driver = nullptr;

  bool present() const { return call != nullptr; }
};

// A buffered text channel; fields in record order.
struct TextChannel {
  uint16_t handle = 0;
  uint16_t mode = 0;
  uint16_t buffer_size = 0;
  uint16_t reserved = 0;
  uint16_t buffer_pos = 0;
  uint16_t buffer_end = 0;
  uint8_t* buffer_ptr = nullptr;
  ChannelFn open_fn;
  ChannelFn inout_fn;
  ChannelFn flush_fn;
  ChannelFn close_fn;
  uint8_t user_data[16] = {};
  char name[CHANNEL_NAME_MAX + 1] = {};
  uint8_t own_buffer[CHANNEL_BUFFER_SIZE] = {};
};
