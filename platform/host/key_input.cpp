#include "key_input.h"

#include <cstring>
#include <span>

#include "fd_io.h"
#include "simulated_pc.h"

int push_decoded_keys(KeyInput& input, SimulatedPc& pc) {
  int pushed = 0;
  while (input.start < input.end) {
    const std::span<const uint8_t> held(input.bytes + input.start, input.end - input.start);
    const KeyDecodeResult r = decode_key(held, input.timed_out || input.ended, input.source);
    if (r.status == KeyDecodeStatus::PARTIAL) break;
    if (r.status == KeyDecodeStatus::FOUND) {
      if (!pc.push_key(r.key)) break;  // the buffer is full: the key waits here
      ++pushed;
    }
    input.start += r.consumed;
    // The timeout settled the bytes that were waiting; what follows them
    // gets a timeout of its own.
    input.timed_out = false;
  }
  if (input.start == input.end) input.start = input.end = 0;
  return pushed;
}

bool holds_partial_key(const KeyInput& input) { return input.start < input.end; }

size_t input_room(const KeyInput& input) {
  return input.ended ? 0 : KEY_INPUT_BYTES - (input.end - input.start);
}

bool read_input(KeyInput& input) {
  if (input.start > 0) {
    std::memmove(input.bytes, input.bytes + input.start, input.end - input.start);
    input.end -= input.start;
    input.start = 0;
  }
  const size_t room = KEY_INPUT_BYTES - input.end;
  if (room == 0) return true;
  const ssize_t n = read_some(input.fd, input.bytes + input.end, room);
  if (n <= 0) {
    input.ended = true;
    return false;
  }
  input.end += static_cast<size_t>(n);
  input.timed_out = false;
  return true;
}
