#include "key_input.h"

#include <cstring>
#include <span>
#include <unistd.h>

#include "fd_io.h"
#include "simulated_pc.h"

int push_decoded_keys(KeyInput& input, SimulatedPc& pc) {
  int pushed = 0;
  // One key at a time: a key in the buffer that the program never takes
  // would be a key lost to the next reader.
  while (input.start < input.end && pushed == 0 && pc.keys_in_buffer() == 0) {
    const std::span<const uint8_t> held(input.bytes + input.start, input.end - input.start);
    const KeyDecodeResult r = decode_key(held, input.timed_out || input.ended, input.source);
    if (r.status == KeyDecodeStatus::PARTIAL) break;
    if (r.status == KeyDecodeStatus::FOUND) {
      if (!pc.push_key(r.key)) break;
      input.key_bytes = r.consumed;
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
  const size_t room = input.seekable ? KEY_INPUT_BYTES - input.end : 1;
  if (input.end == KEY_INPUT_BYTES) return true;
  const ssize_t n = read_some(input.fd, input.bytes + input.end, room);
  if (n <= 0) {
    input.ended = true;
    return false;
  }
  input.end += static_cast<size_t>(n);
  input.timed_out = false;
  return true;
}

void give_back_unread(KeyInput& input, bool key_waiting) {
  const size_t unread = (input.end - input.start) + (key_waiting ? input.key_bytes : 0);
  if (!input.seekable || unread == 0) return;
  if (lseek(input.fd, -static_cast<off_t>(unread), SEEK_CUR) < 0) return;
  input.start = input.end = 0;
  input.key_bytes = 0;
}
