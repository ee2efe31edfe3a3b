#pragma once
#include <cstddef>
#include <cstdint>

#include "key_decoder.h"

class SimulatedPc;

// Bytes read from standard input ahead of the key decoder. Input is never
// read further ahead than the keyboard needs, so that what the program does
// not take stays whole for the next reader: a terminal or a pipe is read a
// byte at a time, and only when the machine's keyboard buffer is empty; a
// seekable file in blocks, its offset put back at the end.
inline constexpr size_t KEY_INPUT_BYTES = 256;

struct KeyInput {
  int fd = 0;
  KeySource source = KeySource::TERMINAL;
  bool seekable = false;   // a regular file: read in blocks, the rest given back
  size_t key_bytes = 0;    // the input bytes of the key last put in the buffer
  uint8_t bytes[KEY_INPUT_BYTES] = {};
  size_t start = 0;
  size_t end = 0;
  bool ended = false;      // end of input, or a read error: nothing more comes
  bool timed_out = false;  // the Esc timeout passed on the bytes held
};

// Decodes the bytes held into one key, when the machine's buffer is empty.
// Returns the number of keys pushed.
int push_decoded_keys(KeyInput& input, SimulatedPc& pc);

// Whether bytes are held that wait for more input or the Esc timeout.
bool holds_partial_key(const KeyInput& input);

// Room left for reading.
size_t input_room(const KeyInput& input);

// One read into the room left (call when poll says the descriptor is ready):
// false at the end of input or on an error, which end the input for good.
bool read_input(KeyInput& input);

// At the end: the bytes read but not taken as keys (those held, and the key
// still in the machine's buffer when `key_waiting`) go back to a seekable
// file, whose offset is then just after what was taken.
void give_back_unread(KeyInput& input, bool key_waiting);
