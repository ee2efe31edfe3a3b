#pragma once
#include <cstdint>

// A screen cell's position as one 16-bit word: column in the low byte, row in
// the high byte, both 0-based from the screen's top-left. The BIOS data area
// keeps the page-0 cursor in the same layout, and the cursor services take
// and give it in DX the same way (DL the column, DH the row).
struct ScreenPos {
  uint8_t column = 0;
  uint8_t row = 0;

  friend constexpr bool operator==(ScreenPos, ScreenPos) = default;
};
static_assert(sizeof(ScreenPos) == 2);

constexpr uint16_t screen_pos_word(ScreenPos pos) {
  return static_cast<uint16_t>(pos.column | (pos.row << 8));
}
constexpr ScreenPos screen_pos_from_word(uint16_t word) {
  return ScreenPos{static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)};
}
