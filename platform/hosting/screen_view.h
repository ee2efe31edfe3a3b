#pragma once
#include <cstdint>

class SimulatedPc;

// The simulated text screen as the host reads it: cells of two bytes
// (character, attribute), row by row, and the page-0 cursor.
struct ScreenView {
  const uint8_t* cells = nullptr;
  uint16_t columns = 0;
  uint16_t rows = 0;
  uint8_t cursor_row = 0;
  uint8_t cursor_column = 0;

  uint8_t character(uint16_t row, uint16_t column) const {
    return cells[2u * (uint32_t{row} * columns + column)];
  }
};

// The machine's screen as it is now.
ScreenView screen_view(SimulatedPc& pc);
