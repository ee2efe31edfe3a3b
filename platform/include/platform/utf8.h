#pragma once
#include <cstddef>
#include <cstdint>

// A character of two to four bytes at the start of some UTF-8, well-formed
// as Unicode has it: no overlong form, no surrogate, nothing past U+10FFFF.
struct Utf8Sequence {
  size_t length = 0;        // its bytes; 0: none starts here (or it is cut short)
  char32_t code_point = 0;
  bool cut_short = false;   // the bytes there begin one, but end before it does
};

inline Utf8Sequence utf8_sequence(const uint8_t* bytes, size_t count) {
  Utf8Sequence none;
  if (count == 0) return none;
  const uint8_t lead = bytes[0];
  size_t length = 0;
  char32_t code_point = 0;
  // The second byte's range is what excludes the overlong forms, the
  // surrogates and the values past U+10FFFF.
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return none;
  }
  for (size_t i = 1; i < length; ++i) {
    if (i >= count) {
      none.cut_short = true;
      return none;
    }
    const uint8_t b = bytes[i];
    const bool in_range = i == 1 ? (b >= low && b <= high) : (b & 0xC0) == 0x80;
    if (!in_range) return none;
    code_point = (code_point << 6) | (b & 0x3Fu);
  }
  return Utf8Sequence{length, code_point, false};
}
