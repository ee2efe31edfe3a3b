// Keys from the bytes of a pipe or a file: the terminal's table, as on
// Linux, with a line's end taken without reading past it.
#include "windows/byte_input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/named_keys.h"

namespace {

// One decoder step: the bytes held and the two flags that change their meaning, then the result
// expected. `key` is compared only when the status is FOUND, so the other rows give 0.
struct ByteCase {
  const char* name;
  std::string bytes;
  bool ended;
  bool after_cr;
  KeyDecodeStatus status;
  BiosKey key;
  size_t consumed;
};

// A ByteInput as if `bytes` had been read already; no handle or thread is needed, since decoding
// looks only at the state held. `bytes` must fit in.bytes, KEY_SEQUENCE_MAX_BYTES + 1 long, as the
// copy does not check.
ByteInput holding(const std::string& bytes, bool ended, bool after_cr) {
  ByteInput in;
  std::memcpy(in.bytes, bytes.data(), bytes.size());
  in.held = bytes.size();
  in.ended = ended;
  in.after_cr = after_cr;
  return in;
}

TEST(ByteInputKeys, Table) {
  using S = KeyDecodeStatus;
  // A key has its scan code in the high byte and its character in the low: 0x1E61 is scan code 1Eh
  // with 'a' (61h). Characters from UTF-8 have scan code 0, as 0x0082. A result of NONE can still
  // consume bytes, which are then dropped; PARTIAL consumes none.
  const ByteCase cases[] = {
      {"LF is Enter", "\n", false, false, S::FOUND, KEY_ENTER, 1},
      {"CR is Enter at once", "\r", false, false, S::FOUND, KEY_ENTER, 1},
      {"the LF of CR LF is dropped", "\nx", false, true, S::NONE, 0, 1},
      {"CR CR is two Enters", "\r", false, true, S::FOUND, KEY_ENTER, 1},
      {"DEL is Backspace", "\x7f", false, false, S::FOUND, KEY_BACKSPACE, 1},
      {"BS is Backspace", "\b", false, false, S::FOUND, KEY_BACKSPACE, 1},
      {"a letter with its scan code", "a", false, false, S::FOUND, 0x1E61, 1},
      {"Ctrl-A", "\x01", false, false, S::FOUND, KEY_CTRL_A, 1},
      {"Tab", "\t", false, false, S::FOUND, KEY_TAB, 1},
      {"UTF-8 of code page 437", "\xc3\xa9", false, false, S::FOUND, 0x0082, 2},
      {"three bytes: a box corner", "\xe2\x94\x8c", false, false, S::FOUND, 0x00DA, 3},
      {"begun", "\xc3", false, false, S::PARTIAL, 0, 0},
      {"begun, and the input ended", "\xc3", true, false, S::NONE, 0, 1},
      {"a character the PC lacks", "\xe2\x82\xac", false, false, S::NONE, 0, 3},
      {"a stray continuation byte", "\x80", false, false, S::NONE, 0, 1},
      {"an overlong form", "\xc0\xaf", false, false, S::NONE, 0, 1},
      {"a surrogate", "\xed\xa0\x80", false, false, S::NONE, 0, 1},
      // The terminal's sequences are their keys; any other Esc is Esc.
      {"ESC [ A is Up", "\x1b[A", false, false, S::FOUND, KEY_UP, 3},
      {"Shift-F1", "\x1b[1;2P", false, false, S::FOUND, 0x5400, 6},
      {"F12", "\x1b[24~", false, false, S::FOUND, KEY_F12, 5},
      {"Esc waits for what follows", "\x1b", false, false, S::PARTIAL, 0, 0},
      {"Esc at the end", "\x1b", true, false, S::FOUND, KEY_ESCAPE, 1},
      {"Esc before a letter: no Alt in a pipe", "\x1b" "b", false, false, S::FOUND, KEY_ESCAPE, 1},
      {"an unknown sequence is dropped whole", "\x1b[99~", false, false, S::NONE, 0, 5},
  };
  for (const ByteCase& c : cases) {
    const KeyDecodeResult k = byte_input_key(holding(c.bytes, c.ended, c.after_cr));
    EXPECT_EQ(k.status, c.status) << c.name;
    EXPECT_EQ(k.consumed, c.consumed) << c.name;
    if (c.status == KeyDecodeStatus::FOUND) {
      EXPECT_EQ(k.key, c.key) << c.name << std::hex << " got " << k.key;
    }
  }
}

// The keys of a whole input as the host takes it: a byte at a time, each
// key as soon as its bytes decide it, the rest at the end of input.
std::vector<BiosKey> keys_of(const std::string& bytes) {
  ByteInput in;
  std::vector<BiosKey> keys;
  // Takes keys until nothing is held or the bytes held need more to decide them. One new byte can
  // settle several keys: in "\x1b\n" the LF first makes the Esc a key, then is Enter itself.
  const auto take = [&] {
    for (;;) {
      const KeyDecodeResult k = byte_input_key(in);
      if (in.held == 0 || k.status == KeyDecodeStatus::PARTIAL) return;
      if (k.status == KeyDecodeStatus::FOUND) keys.push_back(k.key);
      // Done for NONE too: bytes that give no key must leave the buffer, or the loop would meet
      // them again without end.
      byte_input_used(in, k);
    }
  };
  for (char b : bytes) {
    // Decoding after each byte keeps `held` within the array, as the decoder settles a sequence
    // before the buffer is full.
    in.bytes[in.held++] = static_cast<uint8_t>(b);
    take();
  }
  // The end of input settles what was still PARTIAL: a held "\x1b[" becomes Esc, then '['.
  in.ended = true;
  take();
  return keys;
}

TEST(ByteInputKeys, LinesAsLinuxReadsThem) {
  struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<BiosKey> keys;
  };
  // In "\r\r\n" each CR is an Enter at once and only the LF after the second is dropped. The
  // endless sequence has KEY_SEQUENCE_MAX_BYTES + 10 bytes before its LF; the first
  // KEY_SEQUENCE_MAX_BYTES are dropped as no key, and the ten '1's left are typed as 0x0231 each.
  const LineCase cases[] = {
      {"an arrow in a line", "hello\x1b[Ax\n",
       {0x2368, 0x1265, 0x266C, 0x266C, 0x186F, KEY_UP, 0x2D78, KEY_ENTER}},
      {"CR LF is one Enter", "a\r\nb\r\n", {0x1E61, KEY_ENTER, 0x3062, KEY_ENTER}},
      {"CR CR LF is two", "\r\r\n", {KEY_ENTER, KEY_ENTER}},
      {"Esc then a letter", "\x1bq\n", {KEY_ESCAPE, 0x1071, KEY_ENTER}},
      {"Esc before the line's end", "\x1b\n", {KEY_ESCAPE, KEY_ENTER}},
      {"Esc [ at the end", "\x1b[", {KEY_ESCAPE, 0x1A5B}},
      {"a long sequence", "\x1b[24;3:1~z", {0x8C00, 0x2C7A}},
      {"endless parameters are not held forever",
       "\x1b[" + std::string(KEY_SEQUENCE_MAX_BYTES + 8, '1') + "\n",
       {0x0231, 0x0231, 0x0231, 0x0231, 0x0231, 0x0231, 0x0231, 0x0231, 0x0231, 0x0231, KEY_ENTER}},
  };
  for (const LineCase& c : cases) EXPECT_EQ(keys_of(c.bytes), c.keys) << c.name;
}

TEST(ByteInputKeys, TheEscTimeoutSettlesALoneEsc) {
  ByteInput in = holding("\x1b", false, false);
  EXPECT_EQ(byte_input_key(in).status, KeyDecodeStatus::PARTIAL);
  // Stands for the wait running out: the same single byte, PARTIAL a moment ago, is now a whole
  // key.
  in.timed_out = true;
  const KeyDecodeResult k = byte_input_key(in);
  EXPECT_EQ(k.key, KEY_ESCAPE);
  // Using the key must also clear timed_out; left set, it would cut short the wait for the next
  // sequence.
  byte_input_used(in, k);
  EXPECT_EQ(in.held, 0u);
  EXPECT_FALSE(in.timed_out) << "the next key waits afresh";
}

// Wine ends a pipe whose writer has gone with a read of nothing; Windows
// fails the read with a broken pipe, which is as much the end of input.
TEST(ByteInputReads, WhichFailuresAreOnlyTheEnd) {
  struct Case {
    const char* name;
    DWORD error;
    DWORD said;
  };
  // A `said` of 0 means a plain end of input; other errors come back unchanged, to be reported.
  const Case cases[] = {
      {"the end of a file", ERROR_HANDLE_EOF, 0},
      {"a pipe whose writer has gone", ERROR_BROKEN_PIPE, 0},
      {"a handle not open for reading", ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
      {"no handle", ERROR_INVALID_HANDLE, ERROR_INVALID_HANDLE},
  };
  for (const Case& c : cases) EXPECT_EQ(input_read_error(c.error), c.said) << c.name;
}

}  // namespace
