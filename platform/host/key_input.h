#pragma once
#include <cstddef>
#include <cstdint>

#include "key_decoder.h"

class SimulatedPc;

// Bytes read from standard input ahead of the key decoder. Kept small: what
// the machine's keyboard buffer cannot take yet stays in the descriptor, so
// input typed far ahead is never read, and never lost.
inline constexpr size_t KEY_INPUT_BYTES = 256;

struct KeyInput {
  int fd = 0;
  KeySource source = KeySource::TERMINAL;
  uint8_t bytes[KEY_INPUT_BYTES] = {};
  size_t start = 0;
  size_t end = 0;
  bool ended = false;      // end of input, or a read error: nothing more comes
  bool timed_out = false;  // the Esc timeout passed on the bytes held
};

// Decodes the bytes held into keys for as long as the machine's buffer takes
// them. Returns the number of keys pushed.
int push_decoded_keys(KeyInput& input, SimulatedPc& pc);

// Whether bytes are held that wait for more input or the Esc timeout.
bool holds_partial_key(const KeyInput& input);

// Room left for reading.
size_t input_room(const KeyInput& input);

// One read into the room left (call when poll says the descriptor is ready):
// false at the end of input or on an error, which end the input for good.
bool read_input(KeyInput& input);
