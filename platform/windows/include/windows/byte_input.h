#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "hosting/key_decoder.h"

// The bytes of a standard input that is not the console, read one at a
// time and only when a key is wanted, so that nothing past the line is
// taken from it. A file is read at once. A pipe is read when it holds a
// byte (a peek tells), and a device (a console in its own line mode, NUL)
// never from a key check. A read that would wait runs on a thread of its
// own, and the host waits for its event beside its own. A pipe that cannot
// be peeked at (wine's pipes from the Unix side) is read as a device.
struct ByteInput {
  HANDLE handle = INVALID_HANDLE_VALUE;
  DWORD type = FILE_TYPE_UNKNOWN;
  bool peekable = false;
  // Taken, not yet a key: the longest sequence the decoder waits for, and
  // the byte that settles it.
  uint8_t bytes[KEY_SEQUENCE_MAX_BYTES + 1] = {};
  size_t held = 0;
  bool ended = false;     // end of input or a read error: nothing more comes
  DWORD error = 0;        // the failed read's error (not an end of input)
  bool after_cr = false;  // the last key was a CR's Enter: an LF next is its line end
  bool timed_out = false;  // nothing came within the wait for the rest of the bytes held
  // The bytes' code page's keys (build_code_page_keys); null for UTF-8.
  const uint8_t* eight_bit_codes = nullptr;
  // The reading thread and its one read.
  HANDLE thread = nullptr;
  HANDLE request = nullptr;
  HANDLE done = nullptr;
  bool reading = false;  // a read asked for and not yet taken
  uint8_t read_byte = 0;
  DWORD read_count = 0;
  DWORD read_error = 0;
};

void byte_input_start(ByteInput& in, HANDLE handle);

// The error a failed read of standard input says, 0 when the failure is
// only the end of input: a file's end, or a pipe whose writer has gone, as
// every piped input ends on Windows (wine gives that end as a read of 0).
DWORD input_read_error(DWORD error);

// The key the bytes held begin, by the terminal's table as a pipe's bytes
// are (KeySource::PIPE): a known sequence is its key, any other Esc is Esc.
// LF, CR and CR LF are one Enter, a CR's at once, since looking for its LF
// would read into the next line; that LF is dropped when it comes.
KeyDecodeResult byte_input_key(const ByteInput& in);

// The key (or the bytes of no key) that byte_input_key gave is used.
void byte_input_used(ByteInput& in, const KeyDecodeResult& key);

// Takes a byte, or the end of input, if one is there without waiting (the
// reading thread's read among them). False when nothing came.
bool byte_input_take(ByteInput& in);

// What to wait on for the next byte: the reading thread's event, with its
// read asked for; nullptr when a byte can be had at once.
HANDLE byte_input_wait_handle(ByteInput& in);

// The first `count` bytes held are used.
void byte_input_drop(ByteInput& in, size_t count);

// At the end: the LF of a CR LF whose CR ended the line is taken with it
// where that can be done without waiting (a file, a pipe that holds it); a
// file's offset is put back over the bytes held.
void byte_input_finish(ByteInput& in);
