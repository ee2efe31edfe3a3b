#pragma once
#include <algorithm>
#include <cstdint>

class SimulatedPc;

// The simulated text screen as a host reads it: cells of two bytes
// (character, attribute), row by row, the page-0 cursor and its shape.
struct ScreenView {
  const uint8_t* cells = nullptr;
  uint16_t columns = 0;
  uint16_t rows = 0;
  uint8_t cursor_row = 0;
  uint8_t cursor_column = 0;
  uint16_t cursor_shape = 0x0607;  // start line high, end line low, as in 0040:0060

  uint8_t character(uint16_t row, uint16_t column) const {
    return cells[2u * (uint32_t{row} * columns + column)];
  }
  uint8_t attribute(uint16_t row, uint16_t column) const {
    return cells[2u * (uint32_t{row} * columns + column) + 1];
  }

  // The cursor where a screen shows it: the BIOS's may stand beyond the
  // screen (02h takes any place), and shows in its last row or column.
  uint16_t shown_cursor_row() const {
    return static_cast<uint16_t>(std::min<unsigned>(cursor_row, rows - 1u));
  }
  uint16_t shown_cursor_column() const {
    return static_cast<uint16_t>(std::min<unsigned>(cursor_column, columns - 1u));
  }
};

// The machine's screen as it is now.
ScreenView screen_view(SimulatedPc& pc);
