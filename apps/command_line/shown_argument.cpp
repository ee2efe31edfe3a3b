#include "command_line/command_line.h"

#include <cstddef>
#include <cstdint>

namespace {

uint8_t byte_at(std::string_view s, size_t i) { return static_cast<uint8_t>(s[i]); }

bool is_continuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence of two or more bytes at `i`,
// or 0. Well-formed as Unicode has it: no overlong form, no surrogate,
// nothing past U+10FFFF, so none of them can carry a byte 80h..9Fh through.
size_t sequence_length(std::string_view s, size_t i) {
  const uint8_t lead = byte_at(s, i);
  size_t length = 0;
  uint8_t second_low = 0x80;
  uint8_t second_high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) second_low = 0xA0;   // below U+0800: overlong
    if (lead == 0xED) second_high = 0x9F;  // U+D800..U+DFFF: surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) second_low = 0x90;   // below U+10000: overlong
    if (lead == 0xF4) second_high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  const uint8_t second = byte_at(s, i + 1);
  if (second < second_low || second > second_high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (!is_continuation(byte_at(s, i + k))) return 0;
  }
  return length;
}

// How many bytes at `i` are shown as they are: printable ASCII, or a
// well-formed UTF-8 character other than a C1 control (C2 80..C2 9F); 0 for
// a byte that is shown as \xhh.
size_t plain_length(std::string_view s, size_t i) {
  const uint8_t b = byte_at(s, i);
  if (b >= 0x20 && b < 0x7F) return 1;
  if (b == 0xC2 && i + 1 < s.size() && byte_at(s, i + 1) <= 0x9F) return 0;
  return sequence_length(s, i);
}

bool needs_escapes(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t plain = plain_length(s, i);
    if (plain == 0) return true;
    i += plain;
  }
  return false;
}

}  // namespace

std::string shown_argument(std::string_view text) {
  if (!needs_escapes(text)) return std::string(text);
  constexpr char HEX[] = "0123456789abcdef";
  std::string shown;
  for (size_t i = 0; i < text.size();) {
    const size_t plain = plain_length(text, i);
    if (plain == 0) {
      const uint8_t b = byte_at(text, i);
      shown += {'\\', 'x', HEX[b >> 4], HEX[b & 0xF]};
      ++i;
      continue;
    }
    for (size_t k = i; k < i + plain; ++k) {
      if (text[k] == '\\') shown += '\\';  // escapes follow: a backslash of its own doubles
      shown += text[k];
    }
    i += plain;
  }
  return shown;
}
