#pragma once
#include <cstdint>

#include "hosting/screen_view.h"

// The part of the screen that a host's window shows: the screen cell at its
// top left, and its size in cells.
struct ScreenWindow {
  uint16_t top = 0;
  uint16_t left = 0;
  uint16_t rows = 0;
  uint16_t columns = 0;

  friend bool operator==(const ScreenWindow&, const ScreenWindow&) = default;
};

// What a window of `window_columns` x `window_rows` shows: a window smaller
// than the screen the part that holds the cursor (where the screen shows
// it), moved from `previous` no further than it must; a larger one the
// screen at its top left.
ScreenWindow follow_cursor(ScreenWindow previous, const ScreenView& screen,
                           uint16_t window_columns, uint16_t window_rows);
