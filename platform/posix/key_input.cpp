#include "posix/key_input.h"

#include <cerrno>
#include <cstring>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/control_characters.h"
#include "posix/fd_io.h"
#include "sim/simulated_pc.h"

namespace {

// Takes bytes up to `upto` off a pipe that was only looked at so far; they
// are the same bytes, read over themselves.
void read_off_pipe(KeyInput& input, size_t upto) {
  while (input.taken < upto) {
    const ssize_t n = read_some(input.fd, input.bytes + input.taken, upto - input.taken);
    if (n <= 0) break;
    input.taken += static_cast<size_t>(n);
  }
}

// The bytes before `start` are gone: the held ones move to the front.
void compact(KeyInput& input) {
  if (input.start == 0) return;
  std::memmove(input.bytes, input.bytes + input.start, input.end - input.start);
  input.end -= input.start;
  input.taken = input.taken > input.start ? input.taken - input.start : 0;
  input.start = 0;
}

void swap_line_ends(uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (bytes[i] == CHAR_CR) {
      bytes[i] = CHAR_LF;
    } else if (bytes[i] == CHAR_LF) {
      bytes[i] = CHAR_CR;
    }
  }
}

void end_input(KeyInput& input, ssize_t n) {
  input.ended = true;
  if (n < 0) input.error = errno;
}

// A look at what the pipe holds beyond the bytes taken off it; -1 with
// EINVAL when this descriptor cannot be looked at.
ssize_t peek(KeyInput& input) {
  return peek_pipe(input.peek, input.fd, input.bytes + input.end, KEY_INPUT_BYTES - input.end);
}

}  // namespace

bool key_input_open(KeyInput& input) {
  struct stat st {};
  if (fstat(input.fd, &st) != 0) return true;
  if (S_ISREG(st.st_mode)) {
    input.reading = InputReading::BLOCKS;
    return true;
  }
  if (!S_ISFIFO(st.st_mode)) return true;
  switch (open_pipe_peek(input.peek)) {
    case PipePeekOpen::OPENED:
      input.reading = InputReading::PEEK;
      return true;
    case PipePeekOpen::UNSUPPORTED:
      return true;  // a byte at a time
    case PipePeekOpen::FAILED:
      break;
  }
  return false;
}

int push_decoded_keys(KeyInput& input, SimulatedPc& pc) {
  int pushed = 0;
  // One key at a time: a key in the buffer that the program never takes
  // would be a key lost to the next reader.
  while (input.start < input.end && pushed == 0 && pc.keys_in_buffer() == 0) {
    const std::span<const uint8_t> held(input.bytes + input.start, input.end - input.start);
    const KeyDecodeResult r =
        decode_key(held, input.timed_out || input.ended, input.source, input.eight_bit_codes);
    if (r.status == KeyDecodeStatus::PARTIAL) break;
    if (r.status == KeyDecodeStatus::FOUND) {
      if (!pc.push_key(r.key)) break;
      input.key_bytes = r.consumed;
      input.last_key = r.key;
      ++pushed;
    }
    input.start += r.consumed;
    // The timeout settled the bytes that were waiting; what follows them
    // gets a timeout of its own.
    input.timed_out = false;
  }
  if (input.start == input.end && input.taken >= input.end) input.start = input.end = input.taken = 0;
  return pushed;
}

bool holds_partial_key(const KeyInput& input) { return input.start < input.end; }

int partial_key_timeout(const KeyInput& input) {
  const std::span<const uint8_t> held(input.bytes + input.start, input.end - input.start);
  return partial_key_wait_ms(held, input.eight_bit_codes);
}

size_t input_room(const KeyInput& input) {
  return input.ended ? 0 : KEY_INPUT_BYTES - (input.end - input.start);
}

void settle_input(KeyInput& input) {
  if (input.reading != InputReading::PEEK) return;
  read_off_pipe(input, input.end);
  if (input.start == input.end) input.start = input.end = input.taken = 0;
}

bool read_input(KeyInput& input) {
  // A pipe is looked at from its head: what was only looked at comes off it first.
  if (input.reading == InputReading::PEEK) read_off_pipe(input, input.end);
  compact(input);
  if (input.end == KEY_INPUT_BYTES) return true;
  if (input.reading == InputReading::PEEK) {
    const ssize_t n = peek(input);
    if (n > 0) {
      input.end += static_cast<size_t>(n);
      input.timed_out = false;
      return true;
    }
    if (n < 0 && errno == EAGAIN) return true;
    // Not a pipe that can be looked at after all: a byte at a time from here.
    if (n < 0 && errno == EINVAL) {
      input.reading = InputReading::BYTES;
    } else {
      end_input(input, n);
      return false;
    }
  }
  const size_t room = input.reading == InputReading::BLOCKS ? KEY_INPUT_BYTES - input.end : 1;
  const ssize_t n = read_some(input.fd, input.bytes + input.end, room);
  if (n <= 0) {
    end_input(input, n);
    return false;
  }
  if (input.line_ends_swapped) swap_line_ends(input.bytes + input.end, static_cast<size_t>(n));
  input.end += static_cast<size_t>(n);
  input.taken = input.end;
  input.timed_out = false;
  return true;
}

void consume_decoded_input(KeyInput& input) {
  if (input.reading == InputReading::PEEK) read_off_pipe(input, input.start);
}

void give_back_unread(KeyInput& input, bool key_waiting) {
  const size_t waiting = key_waiting ? input.key_bytes : 0;
  const size_t used = input.start >= waiting ? input.start - waiting : 0;
  if (input.reading == InputReading::PEEK) {
    // Only the keys taken come off the pipe.
    read_off_pipe(input, used);
    return;
  }
  const size_t unread = input.end - used;
  if (input.reading != InputReading::BLOCKS || unread == 0) return;
  if (lseek(input.fd, -static_cast<off_t>(unread), SEEK_CUR) < 0) return;
  input.start = input.end = input.taken = 0;
  input.key_bytes = 0;
}
