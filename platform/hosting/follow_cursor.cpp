#include "hosting/follow_cursor.h"

#include <algorithm>

namespace {

// The first screen row (or column) the window shows: the one it showed,
// moved as little as brings `cursor` into it.
uint16_t follow(uint16_t origin, uint16_t cursor, uint16_t window, uint16_t screen) {
  if (window >= screen) return 0;
  if (cursor < origin) origin = cursor;
  if (cursor >= origin + window) origin = static_cast<uint16_t>(cursor - window + 1);
  return std::min<uint16_t>(origin, static_cast<uint16_t>(screen - window));
}

}  // namespace

ScreenWindow follow_cursor(ScreenWindow previous, const ScreenView& screen,
                           uint16_t window_columns, uint16_t window_rows) {
  ScreenWindow window;
  window.rows = std::min(window_rows, screen.rows);
  window.columns = std::min(window_columns, screen.columns);
  window.top = follow(previous.top, screen.shown_cursor_row(), window.rows, screen.rows);
  window.left = follow(previous.left, screen.shown_cursor_column(), window.columns, screen.columns);
  return window;
}
