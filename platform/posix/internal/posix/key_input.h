#pragma once
#include <cstddef>
#include <cstdint>

#include "hosting/key_decoder.h"
#include "posix_system/pipe_peek.h"

class SimulatedPc;

// Bytes from standard input ahead of the key decoder. Input is never taken
// further than the keys the program takes, so that the rest stays whole for
// the next reader: a pipe is looked at in blocks where the system can (see
// pipe_peek.h) and only the keys' bytes are then read off it; a seekable
// file is read in blocks, its offset put back at the end; anything else (a
// terminal, a socket, a pipe the system cannot look at) a byte at a time,
// and only when the machine's keyboard buffer is empty.
inline constexpr size_t KEY_INPUT_BYTES = 4096;

// How long the end waits for the LF of a pipe's CR that was taken as Enter
// on the Esc timeout, when nothing has come after it yet: the two halves of
// a line end written apart can be a second or more apart from a slow or
// loaded writer, as a report's pieces can. Anything else that comes, or the
// end of input, ends the wait at once.
inline constexpr int LATE_LINE_FEED_TIMEOUT_MS = REPORT_TIMEOUT_MS;

enum class InputReading : uint8_t {
  BYTES,   // one byte a read
  BLOCKS,  // a regular file: blocks, what is left given back by seeking
  PEEK,    // a pipe: blocks looked at through `peek` first
};

struct KeyInput {
  int fd = 0;
  KeySource source = KeySource::TERMINAL;
  // The terminal hands over CR as LF and LF as CR (its raw mode): each byte
  // read is traded back.
  bool line_ends_swapped = false;
  // An 8-bit character set's keys (ScreenCharset::key_codes); null for UTF-8.
  const uint8_t* eight_bit_codes = nullptr;
  InputReading reading = InputReading::BYTES;
  PipePeek peek;  // a pipe of the host's own that a pipe's head is copied into
  size_t key_bytes = 0;  // the input bytes of the key last put in the buffer
  BiosKey last_key = 0;  // and that key
  // That key is a pipe's CR taken as Enter on the timeout, its next byte not
  // yet known: an LF next is the rest of its line end, whenever it comes.
  bool line_feed_may_follow = false;
  size_t start = 0;     // the first byte not yet decoded
  size_t end = 0;       // the end of what is held
  size_t taken = 0;     // bytes before this are off the descriptor (PEEK)
  bool ended = false;   // end of input, or a read error: nothing more comes
  int error = 0;        // errno of the read that failed, 0 for none
  bool timed_out = false;  // the Esc timeout passed on the bytes held
  // Last, and left unset: only [start, end) is read, so a start touches no
  // page of it that no read needs.
  uint8_t bytes[KEY_INPUT_BYTES];
};

// Chooses how `input.fd` is read (after fd and source are set): a pipe gets
// a pipe of the host's own to look at it with, where the system can look at
// one. False only when that pipe could not be opened.
bool key_input_open(KeyInput& input);

// Decodes the bytes held into one key, when the machine's buffer is empty.
// Returns the number of keys pushed.
int push_decoded_keys(KeyInput& input, SimulatedPc& pc);

// Whether bytes are held that wait for more input or the Esc timeout.
bool holds_partial_key(const KeyInput& input);

// The wait for more input, in ms (-1: no limit): the Esc timeout while a
// lone Esc or a pipe's CR is held; the report timeout for a sequence begun
// past its introducer; none for nothing held or a character's first bytes,
// whose rest comes however slow the link.
int partial_key_timeout(const KeyInput& input);

// Room left for reading.
size_t input_room(const KeyInput& input);

// Before a wait for input (every byte held is a key's, decoded or partial):
// a pipe's bytes that were only looked at are taken off it, so that it is
// ready again only when something new comes.
void settle_input(KeyInput& input);

// One read into the room left (call when poll says the descriptor is ready):
// false at the end of input or on an error (kept in `error`), which end the
// input for good.
bool read_input(KeyInput& input);

// A break emptied the machine's buffer: the key that waited there untaken
// (`key_waiting`) is held again as bytes not yet decoded, so that the end
// leaves it to the next reader as any key the program did not take; the
// break key that takes its place has no bytes of the input.
void key_buffer_emptied(KeyInput& input, bool key_waiting);

// At the end, with no key waiting in the machine's buffer: whether the key
// last taken is a pipe's CR whose LF may still come (nothing held, input
// not ended), so that the end waits for it, up to LATE_LINE_FEED_TIMEOUT_MS.
bool awaits_late_line_feed(const KeyInput& input);

// At the end: the bytes not taken as keys (those held, and the key still in
// the machine's buffer when `key_waiting`) stay for the next reader: a
// seekable file's offset is put back; a pipe's bytes were never taken off.
// The LF that follows a CR taken as Enter is that line's and is taken.
void give_back_unread(KeyInput& input, bool key_waiting);
