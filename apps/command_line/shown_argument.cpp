#include "command_line/command_line.h"

#include <cstddef>
#include <cstdint>

namespace {

bool is_continuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at `i` of two or more bytes,
// or 0.
size_t sequence_length(std::string_view s, size_t i) {
  const auto lead = static_cast<uint8_t>(s[i]);
  const size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || i + length > s.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if (!is_continuation(static_cast<uint8_t>(s[i + k]))) return 0;
  }
  return length;
}

// The bytes at `i` that make one control character, or 0: C0 and DEL, C1
// in UTF-8 (C2 80..C2 9F), and a byte 80h..9Fh of no UTF-8 sequence, which
// an 8-bit terminal takes as C1.
size_t control_length(std::string_view s, size_t i) {
  const auto b = static_cast<uint8_t>(s[i]);
  if (b < 0x20 || b == 0x7F) return 1;
  if (b == 0xC2 && sequence_length(s, i) == 2 && static_cast<uint8_t>(s[i + 1]) <= 0x9F) return 2;
  if (b >= 0x80 && b <= 0x9F) return 1;
  return 0;
}

// The length of what stands at `i`: a control, a UTF-8 sequence, a byte.
size_t step(std::string_view s, size_t i) {
  if (const size_t control = control_length(s, i)) return control;
  const size_t sequence = sequence_length(s, i);
  return sequence > 0 ? sequence : 1;
}

bool holds_control(std::string_view s) {
  for (size_t i = 0; i < s.size(); i += step(s, i)) {
    if (control_length(s, i) > 0) return true;
  }
  return false;
}

}  // namespace

std::string shown_argument(std::string_view argument) {
  if (!holds_control(argument)) return std::string(argument);
  constexpr char HEX[] = "0123456789abcdef";
  std::string shown;
  for (size_t i = 0; i < argument.size();) {
    const size_t control = control_length(argument, i);
    const size_t n = control > 0 ? control : step(argument, i);
    for (size_t k = i; k < i + n; ++k) {
      const auto b = static_cast<uint8_t>(argument[k]);
      if (control > 0) {
        shown += {'\\', 'x', HEX[b >> 4], HEX[b & 0xF]};
      } else if (b == '\\') {
        shown += "\\\\";
      } else {
        shown += static_cast<char>(b);
      }
    }
    i += n;
  }
  return shown;
}
