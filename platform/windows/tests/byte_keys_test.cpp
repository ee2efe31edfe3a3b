// Keys from the bytes of a pipe or a file.
#include "byte_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "named_keys.h"

namespace {

// The defaults stand for input that may still go on and no CR just before. The length is passed
// along with the pointer, so the decoder gets exactly the bytes of the string.
ByteKey decode(const std::string& bytes, bool ended = false, bool after_cr = false) {
  return key_from_bytes({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, ended,
                        after_cr);
}

// `key` counts only when `status` is FOUND; in the other rows its 0 is a filler. `consumed` is
// checked for every row, since it tells the caller where the next key starts.
struct ByteCase {
  const char* name;
  std::string bytes;
  bool ended;
  bool after_cr;
  ByteKeyStatus status;
  BiosKey key;
  size_t consumed;
};

// C3 A9 is U+00E9, code 82h in code page 437, and comes with scan code 0: 0x0082, two bytes used.
// A well-formed character with no code, such as E2 82 AC, uses up all three bytes, but a malformed
// sequence uses only one, so the "x" after a lone C3 is still there to be read. A lone C3 uses
// none while more input may come, and one once the input has ended.
TEST(ByteKeys, Table) {
  const ByteCase cases[] = {
      {"LF is Enter", "\n", false, false, ByteKeyStatus::FOUND, KEY_ENTER, 1},
      {"CR is Enter", "\rx", false, false, ByteKeyStatus::FOUND, KEY_ENTER, 1},
      {"the LF of CR LF is dropped", "\nx", false, true, ByteKeyStatus::NONE, 0, 1},
      {"CR CR is two Enters", "\r", false, true, ByteKeyStatus::FOUND, KEY_ENTER, 1},
      {"DEL is Backspace", "\x7f", false, false, ByteKeyStatus::FOUND, KEY_BACKSPACE, 1},
      {"BS is Backspace", "\b", false, false, ByteKeyStatus::FOUND, KEY_BACKSPACE, 1},
      {"Esc is Esc, whatever follows", "\x1b[A", false, false, ByteKeyStatus::FOUND, KEY_ESCAPE, 1},
      {"a letter with its scan code", "a", false, false, ByteKeyStatus::FOUND, 0x1E61, 1},
      {"Ctrl-A", "\x01", false, false, ByteKeyStatus::FOUND, KEY_CTRL_A, 1},
      {"Tab", "\t", false, false, ByteKeyStatus::FOUND, KEY_TAB, 1},
      {"UTF-8 of code page 437", "\xc3\xa9", false, false, ByteKeyStatus::FOUND, 0x0082, 2},
      {"three bytes: a box corner", "\xe2\x94\x8c", false, false, ByteKeyStatus::FOUND, 0x00DA, 3},
      {"begun", "\xc3", false, false, ByteKeyStatus::PARTIAL, 0, 0},
      {"begun, and the input ended", "\xc3", true, false, ByteKeyStatus::NONE, 0, 1},
      {"a character the PC lacks", "\xe2\x82\xac", false, false, ByteKeyStatus::NONE, 0, 3},
      {"a stray continuation byte", "\x80", false, false, ByteKeyStatus::NONE, 0, 1},
      {"an overlong form", "\xc0\xaf", false, false, ByteKeyStatus::NONE, 0, 1},
      {"a lead byte and no continuation", "\xc3x", false, false, ByteKeyStatus::NONE, 0, 1},
      {"a surrogate", "\xed\xa0\x80", false, false, ByteKeyStatus::NONE, 0, 1},
  };
  for (const ByteCase& c : cases) {
    const ByteKey k = decode(c.bytes, c.ended, c.after_cr);
    EXPECT_EQ(k.status, c.status) << c.name;
    EXPECT_EQ(k.consumed, c.consumed) << c.name;
    if (c.status == ByteKeyStatus::FOUND) {
      EXPECT_EQ(k.key, c.key) << c.name;
    }
  }
}

}  // namespace
