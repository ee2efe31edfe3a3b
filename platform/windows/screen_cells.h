#pragma once
#include <cstdint>

class SimulatedPc;

// The simulated text screen as this host reads it: cells of two bytes
// (character, attribute), row by row, the page-0 cursor and its shape.
struct ScreenCells {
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
};

ScreenCells screen_cells(SimulatedPc& pc);
