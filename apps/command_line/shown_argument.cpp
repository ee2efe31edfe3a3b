#include "command_line/command_line.h"

#include <cstddef>
#include <cstdint>

#include "platform/utf8.h"

namespace {

uint8_t byte_at(std::string_view s, size_t i) { return static_cast<uint8_t>(s[i]); }

// How many bytes at `i` are shown as they are: printable ASCII, or a
// well-formed UTF-8 character other than a C1 control (C2 80..C2 9F); 0 for
// a byte that is shown as \xhh.
size_t plain_length(std::string_view s, size_t i) {
  const uint8_t b = byte_at(s, i);
  if (b >= 0x20 && b < 0x7F) return 1;
  const Utf8Sequence sequence =
      utf8_sequence(reinterpret_cast<const uint8_t*>(s.data()) + i, s.size() - i);
  return sequence.code_point > 0x9F ? sequence.length : 0;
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
