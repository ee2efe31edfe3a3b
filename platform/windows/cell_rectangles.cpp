#include "windows/cell_rectangles.h"

#include <algorithm>

namespace {

uint32_t cell_value(const ScreenView& screen, uint16_t row, uint16_t column) {
  return uint32_t{screen.attribute(row, column)} << 8 | screen.character(row, column);
}

}  // namespace

std::vector<CellRect> changed_rectangles(const ScreenView& screen, const ScreenWindow& view,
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
      open = false;
      continue;
    }
    const auto left = static_cast<uint16_t>(first);
    const auto right = static_cast<uint16_t>(last);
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
