#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "frame/text_channel.h"

// A channel driver for tests: records every slot call with the buffer
// position it found, keeps what was written out, refills from a queue, and
// gives each slot a result to return.
struct TestDriver {
  std::vector<std::string> calls;  // "open", "inout:5", "flush:0", "close"
  std::string written;
  std::deque<std::string> refills;
  uint16_t open_result = 0;
  uint16_t inout_result = 0;
  uint16_t flush_result = 0;
  uint16_t close_result = 0;
};

inline std::string slot_call(const char* slot, const TextChannel& channel) {
  return std::string(slot) + ":" + std::to_string(channel.buffer_pos);
}

inline TestDriver& driver_of(void* driver) { return *static_cast<TestDriver*>(driver); }

// Output: writes out buffer_pos characters; input: takes the next refill.
// flush does nothing on input.
inline uint16_t test_inout(TextChannel& channel, void* driver) {
  TestDriver& d = driver_of(driver);
  d.calls.push_back(slot_call("inout", channel));
  if (channel.mode == MODE_INPUT) {
    std::string next;
    if (!d.refills.empty()) {
      next = d.refills.front();
      d.refills.pop_front();
    }
    next.copy(reinterpret_cast<char*>(channel.buffer_ptr), channel.buffer_size);
    channel.buffer_end = static_cast<uint16_t>(next.size());
  } else {
    d.written.append(reinterpret_cast<const char*>(channel.buffer_ptr), channel.buffer_pos);
  }
  channel.buffer_pos = 0;
  return d.inout_result;
}

inline uint16_t test_flush(TextChannel& channel, void* driver) {
  TestDriver& d = driver_of(driver);
  d.calls.push_back(slot_call("flush", channel));
  if (channel.mode == MODE_OUTPUT) {
    d.written.append(reinterpret_cast<const char*>(channel.buffer_ptr), channel.buffer_pos);
    channel.buffer_pos = 0;
  }
  return d.flush_result;
}

inline uint16_t test_close(TextChannel& channel, void* driver) {
  driver_of(driver).calls.push_back(slot_call("close", channel));
  return driver_of(driver).close_result;
}

inline uint16_t test_open(TextChannel& channel, void* driver) {
  TestDriver& d = driver_of(driver);
  d.calls.push_back(slot_call("open", channel));
  channel.inout_fn = ChannelFn{test_inout, driver};
  channel.flush_fn = ChannelFn{test_flush, driver};
  channel.close_fn = ChannelFn{test_close, driver};
  if (channel.mode == MODE_INOUT) channel.mode = MODE_OUTPUT;
  return d.open_result;
}

// A bound, closed record on the test driver, as a driver's bind leaves it.
inline void bind_test_channel(TextChannel& channel, TestDriver& driver) {
  channel = TextChannel{};
  channel.mode = MODE_CLOSED;
  channel.buffer_size = CHANNEL_BUFFER_SIZE;
  channel.buffer_ptr = channel.own_buffer;
  channel.open_fn = ChannelFn{test_open, &driver};
}
