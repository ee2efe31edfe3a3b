// What a present writes: the changed cells of the view as few rectangles.
#include "windows/cell_rectangles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A screen of blanks in 07h that a test can write to. `cells` views the memory of `bytes`, so
// `bytes` is declared first to be built first, and must not be resized afterwards.
struct Screen {
  explicit Screen(uint16_t columns, uint16_t rows)
      : bytes(2u * columns * rows, 0), cells{bytes.data(), columns, rows} {
    for (size_t i = 0; i < bytes.size(); i += 2) {
      bytes[i] = ' ';
      bytes[i + 1] = 0x07;
    }
  }
  void put(uint16_t row, uint16_t column, uint8_t character, uint8_t attribute = 0x07) {
    // Two bytes a cell, row by row: row 10, column 3 of 80 columns is at 2 * (10 * 80 + 3) = 1606.
    const size_t at = 2u * (size_t{row} * cells.columns + column);
    bytes[at] = character;
    bytes[at + 1] = attribute;
  }
  std::vector<uint8_t> bytes;
  ScreenView cells;
};

TEST(CellRectangles, FirstPresentIsTheWholeViewThenOnlyChanges) {
  Screen s(80, 25);
  const ScreenWindow view{0, 0, 25, 80};
  // An empty shadow knows no cell yet, so the first call reports the whole view.
  CellShadow shadow;
  EXPECT_EQ(changed_rectangles(s.cells, view, shadow),
            (std::vector<CellRect>{{0, 0, 24, 79}}));
  EXPECT_TRUE(changed_rectangles(s.cells, view, shadow).empty()) << "nothing new";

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
  // The cases share one screen and shadow, so their order matters: the attribute case changes only
  // the colour because the case before it left 'x' in that cell.
  for (const Case& c : cases) {
    for (const Change& ch : c.changes) s.put(ch.row, ch.column, ch.character, ch.attribute);
    EXPECT_EQ(changed_rectangles(s.cells, view, shadow), c.rects) << c.name;
  }
}

TEST(CellRectangles, OnlyTheViewIsCompared) {
  Screen s(80, 25);
  CellShadow shadow;
  // Top, left, rows, columns: the last row is 3 + 8 - 1 = 10 and the last column 6 + 40 - 1 = 45.
  const ScreenWindow view{3, 6, 8, 40};
  EXPECT_EQ(changed_rectangles(s.cells, view, shadow),
            (std::vector<CellRect>{{3, 6, 10, 45}}));
  s.put(0, 0, 'x');    // above the view
  s.put(5, 79, 'y');   // right of it
  s.put(10, 45, 'z');  // its last cell
  EXPECT_EQ(changed_rectangles(s.cells, view, shadow),
            (std::vector<CellRect>{{10, 45, 10, 45}}));
}

}  // namespace
