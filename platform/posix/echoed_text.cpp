/*
 * Appends one echoed byte to the text and counts its columns.
 */
#include "posix/echoed_text.h"

#include "platform/control_characters.h"

namespace {
constexpr uint8_t TAB = 0x09;
}  // namespace

void append_echoed_byte(std::string& shown, uint16_t& columns, uint8_t byte, bool utf8,
                        bool controls_as_caret) {
  auto add_columns = [&](unsigned n) {
    // Stops at 65535 instead of wrapping: 65530 + 8 would give 2.
    columns = static_cast<uint16_t>(columns + n > UINT16_MAX ? UINT16_MAX : columns + n);
  };
  if (byte == TAB) {
    // Never a glyph of the row: a row it stands in is written again.
    shown += static_cast<char>(byte);
    add_columns(8);
  } else if (byte < 0x20 || byte == CHAR_DEL) {
    if (controls_as_caret) {
      shown += '^';
      // Flips bit 6: 03h shows as ^C, 7Fh as ^?.
      shown += static_cast<char>(byte ^ 0x40);
    } else {
      shown += static_cast<char>(byte);
    }
    add_columns(2);
  } else {
    shown += static_cast<char>(byte);
    // In UTF-8, C3h A9h adds one column, not two.
    if (!utf8 || (byte & 0xC0) != 0x80) add_columns(1);
  }
}
