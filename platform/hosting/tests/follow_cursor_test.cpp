// The part of the screen a smaller window shows: the part that holds the
// cursor, moved no further than it must.
#include "hosting/follow_cursor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A screen of blank cells; only its size and cursor matter here.
struct Screen {
  explicit Screen(uint16_t columns, uint16_t rows)
      : bytes(2u * columns * rows, 0), cells{bytes.data(), columns, rows} {}
  std::vector<uint8_t> bytes;
  ScreenView cells;
};

TEST(FollowCursor, TheViewHoldsTheCursorAndMovesNoFurtherThanItMust) {
  Screen s(80, 25);
  struct Case {
    const char* name;
    ScreenWindow previous;
    uint16_t window_columns;
    uint16_t window_rows;
    uint8_t cursor_row;
    uint8_t cursor_column;
    ScreenWindow view;
  };
  const Case cases[] = {
      {"a larger window: the screen at its top left", {}, 100, 30, 10, 0, {0, 0, 25, 80}},
      {"the same size", {}, 80, 25, 24, 79, {0, 0, 25, 80}},
      {"fewer rows: down to the cursor's", {}, 80, 8, 10, 0, {3, 0, 8, 80}},
      {"one row: the cursor's", {}, 80, 1, 10, 4, {10, 0, 1, 80}},
      {"fewer columns: across to the cursor's", {}, 5, 2, 10, 10, {9, 6, 2, 5}},
      {"the cursor inside the view: it stays", {3, 0, 8, 80}, 80, 8, 5, 0, {3, 0, 8, 80}},
      {"the cursor above it: up to it", {3, 0, 8, 80}, 80, 8, 1, 0, {1, 0, 8, 80}},
      {"the cursor past the screen's end: its last cell", {}, 80, 8, 30, 90, {17, 0, 8, 80}},
  };
  for (const Case& c : cases) {
    s.cells.cursor_row = c.cursor_row;
    s.cells.cursor_column = c.cursor_column;
    const ScreenWindow v = follow_cursor(c.previous, s.cells, c.window_columns, c.window_rows);
    EXPECT_EQ(v.top, c.view.top) << c.name;
    EXPECT_EQ(v.left, c.view.left) << c.name;
    EXPECT_EQ(v.rows, c.view.rows) << c.name;
    EXPECT_EQ(v.columns, c.view.columns) << c.name;
  }
}

}  // namespace
