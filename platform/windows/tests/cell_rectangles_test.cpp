// What a present writes: the changed cells of the view as few rectangles,
// and the view that holds the cursor.
#include "cell_rectangles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// `cells` points into `bytes`, so `bytes` has to be declared first, and a copy of a Screen would
// still read the cells of the original. Each cell starts as a space with attribute 07h.
struct Screen {
  explicit Screen(uint16_t columns, uint16_t rows)
      : bytes(2u * columns * rows, 0), cells{bytes.data(), columns, rows} {
    for (size_t i = 0; i < bytes.size(); i += 2) {
      bytes[i] = ' ';
      bytes[i + 1] = 0x07;
    }
  }
  void put(uint16_t row, uint16_t column, uint8_t character, uint8_t attribute = 0x07) {
    // Two bytes a cell: row 10, column 3 of 80 columns is cell 803, at byte 1606.
    const size_t at = 2u * (size_t{row} * cells.columns + column);
    bytes[at] = character;
    bytes[at + 1] = attribute;
  }
  std::vector<uint8_t> bytes;
  ScreenCells cells;
};

// The view is given as top, left, rows, columns, but a rectangle as top, left, bottom, right with
// both ends included: 25 rows and 80 columns from 0, 0 end at 24, 79.
TEST(CellRectangles, FirstPresentIsTheWholeViewThenOnlyChanges) {
  Screen s(80, 25);
  const ConsoleView view{0, 0, 25, 80};
  CellShadow shadow;
  EXPECT_EQ(take_changed_rectangles(s.cells, view, shadow),
            (std::vector<CellRect>{{0, 0, 24, 79}}));
  EXPECT_TRUE(take_changed_rectangles(s.cells, view, shadow).empty()) << "nothing new";

  struct Change {
    uint16_t row;
    uint16_t column;
    uint8_t character;
    uint8_t attribute;
  };
  struct Case {
    const char* name;
    std::vector<Change> changes;
    std::vector<CellRect> rects;
  };
  const Case cases[] = {
      {"one character", {{10, 3, 'x', 0x07}}, {{10, 3, 10, 3}}},
      {"an attribute alone", {{10, 3, 'x', 0x1E}}, {{10, 3, 10, 3}}},
      {"two cells of a row: the span between", {{2, 1, 'a', 7}, {2, 9, 'b', 7}}, {{2, 1, 2, 9}}},
      {"rows next to each other: one rectangle over both spans",
       {{4, 5, 'a', 7}, {5, 2, 'b', 7}}, {{4, 2, 5, 5}}},
      {"rows apart: one rectangle each", {{1, 0, 'a', 7}, {3, 0, 'b', 7}},
       {{1, 0, 1, 0}, {3, 0, 3, 0}}},
  };
  // Screen and shadow carry over from case to case, so the order matters: the second case writes
  // the same 'x' again and only its attribute differs. Each call must also bring the shadow up to
  // date, or the next case would report the old changes too.
  for (const Case& c : cases) {
    for (const Change& ch : c.changes) s.put(ch.row, ch.column, ch.character, ch.attribute);
    EXPECT_EQ(take_changed_rectangles(s.cells, view, shadow), c.rects) << c.name;
  }
}

// Eight rows from 3 end at row 10, and 40 columns from 6 end at column 45. Changes at 0, 0 and 5,
// 79 fall outside and must not widen the rectangle.
TEST(CellRectangles, OnlyTheViewIsCompared) {
  Screen s(80, 25);
  CellShadow shadow;
  const ConsoleView view{3, 6, 8, 40};
  EXPECT_EQ(take_changed_rectangles(s.cells, view, shadow),
            (std::vector<CellRect>{{3, 6, 10, 45}}));
  s.put(0, 0, 'x');    // above the view
  s.put(5, 79, 'y');   // right of it
  s.put(10, 45, 'z');  // its last cell
  EXPECT_EQ(take_changed_rectangles(s.cells, view, shadow),
            (std::vector<CellRect>{{10, 45, 10, 45}}));
}

// With 8 rows and the cursor on row 10, the least move puts the cursor on the view's last row: top
// is 10 - 8 + 1 = 3. The same holds across: 5 columns and column 10 give left 6. A cursor at 30,
// 90 counts as 24, 79, so top is 24 - 8 + 1 = 17. A window larger than the screen gives a view of
// the screen's size.
TEST(FollowCursor, TheViewHoldsTheCursorAndMovesNoFurtherThanItMust) {
  Screen s(80, 25);
  struct Case {
    const char* name;
    ConsoleView previous;
    uint16_t window_columns;
    uint16_t window_rows;
    uint8_t cursor_row;
    uint8_t cursor_column;
    ConsoleView view;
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
    const ConsoleView v = follow_cursor(c.previous, s.cells, c.window_columns, c.window_rows);
    EXPECT_EQ(v.top, c.view.top) << c.name;
    EXPECT_EQ(v.left, c.view.left) << c.name;
    EXPECT_EQ(v.rows, c.view.rows) << c.name;
    EXPECT_EQ(v.columns, c.view.columns) << c.name;
  }
}

}  // namespace
