#pragma once
#include <cstdint>
#include <vector>

#include "screen_cells.h"

// The part of the simulated screen that the console window shows: its top
// left cell and its size. A window smaller than the screen shows the part
// that holds the cursor; a larger one shows the screen at its top left.
struct ConsoleView {
  uint16_t top = 0;
  uint16_t left = 0;
  uint16_t rows = 0;
  uint16_t columns = 0;
};

// The view of a window of `window_columns` x `window_rows` that holds the
// cursor, moving `previous` no further than it must.
ConsoleView follow_cursor(ConsoleView previous, const ScreenCells& screen,
                          uint16_t window_columns, uint16_t window_rows);

// What the console shows in each cell of the screen (character low,
// attribute high), or UNKNOWN_CELL; one entry per screen cell, row by row.
using CellShadow = std::vector<uint32_t>;
inline constexpr uint32_t UNKNOWN_CELL = 0xFFFFFFFF;

// A rectangle of screen cells, bounds included.
struct CellRect {
  uint16_t top = 0;
  uint16_t left = 0;
  uint16_t bottom = 0;
  uint16_t right = 0;
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

// The cells of the view that differ from the shadow, as few rectangles:
// each run of rows with a change becomes one rectangle spanning the columns
// changed in any of them. The shadow is brought up to date.
std::vector<CellRect> take_changed_rectangles(const ScreenCells& screen, const ConsoleView& view,
                                              CellShadow& shadow);
