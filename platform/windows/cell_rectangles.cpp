/*
 * Works out which part of the screen a console window shows and which of its cells need redrawing.
 * The view from follow_cursor goes into take_changed_rectangles, which compares the cells in it
 * with the shadow and records new values as it goes. The caller must therefore draw the rectangles
 * it gets, since a second call no longer reports them.
 */
#include "cell_rectangles.h"

#include <algorithm>

namespace {

// Moves one axis just far enough: with a view of 25 in a screen of 50, origin 0 and cursor 30 give
// 30 - 25 + 1 = 6, which puts the cursor on the last line shown.
uint16_t follow(uint16_t origin, uint16_t cursor, uint16_t view, uint16_t screen) {
  if (view >= screen) return 0;
  if (cursor < origin) origin = cursor;
  if (cursor >= origin + view) origin = static_cast<uint16_t>(cursor - view + 1);
  // An origin kept from a smaller window or a larger screen may lie too far along; this limit
  // keeps the view inside the screen.
  return std::min<uint16_t>(origin, static_cast<uint16_t>(screen - view));
}

uint32_t cell_value(const ScreenCells& screen, uint16_t row, uint16_t column) {
  return uint32_t{screen.attribute(row, column)} << 8 | screen.character(row, column);
}

}  // namespace

ConsoleView follow_cursor(ConsoleView previous, const ScreenCells& screen,
                          uint16_t window_columns, uint16_t window_rows) {
  ConsoleView view;
  view.rows = std::min(window_rows, screen.rows);
  view.columns = std::min(window_columns, screen.columns);
  // A cursor beyond the last row is followed as if it stood on that row.
  const uint16_t row = std::min<uint16_t>(screen.cursor_row, static_cast<uint16_t>(screen.rows - 1));
  const uint16_t column =
      std::min<uint16_t>(screen.cursor_column, static_cast<uint16_t>(screen.columns - 1));
  view.top = follow(previous.top, row, view.rows, screen.rows);
  view.left = follow(previous.left, column, view.columns, screen.columns);
  return view;
}

std::vector<CellRect> take_changed_rectangles(const ScreenCells& screen, const ConsoleView& view,
                                              CellShadow& shadow) {
  shadow.resize(size_t{screen.columns} * screen.rows, UNKNOWN_CELL);
  std::vector<CellRect> rects;
  bool open = false;  // the last rectangle takes in the row above
  for (uint16_t row = view.top; row < view.top + view.rows; ++row) {
    int first = -1;
    int last = -1;
    for (uint16_t column = view.left; column < view.left + view.columns; ++column) {
      uint32_t& shown = shadow[size_t{row} * screen.columns + column];
      const uint32_t value = cell_value(screen, row, column);
      if (shown == value) continue;
      shown = value;
      if (first < 0) first = column;
      last = column;
    }
    if (first < 0) {
      // An unchanged row closes the rectangle, so a later change starts a new one.
      open = false;
      continue;
    }
    const auto left = static_cast<uint16_t>(first);
    const auto right = static_cast<uint16_t>(last);
    // Changes at columns 2 to 5 of row 3 and column 10 of row 4 become one rectangle, columns 2 to
    // 10 of both rows, unchanged cells included.
    if (open) {
      CellRect& r = rects.back();
      r.bottom = row;
      r.left = std::min(r.left, left);
      r.right = std::max(r.right, right);
    } else {
      rects.push_back(CellRect{row, left, row, right});
      open = true;
    }
  }
  return rects;
}
