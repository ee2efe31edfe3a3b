#include "windows/console_screen.h"

#include <algorithm>

namespace {

// The cursor shape's lines count in a cell of this many lines, as on the
// colour adapter whose start shape (lines 6 and 7) the BIOS data area holds.
constexpr unsigned CELL_LINES = 8;
constexpr uint8_t CURSOR_HIDDEN = 0x20;

// The machine's configuration narrows these sizes to uint8_t: a window of 300 columns becomes 255
// here, where the cast alone would give 44.
uint16_t clamp_cells(int value) { return static_cast<uint16_t>(std::clamp(value, 1, 255)); }

bool read_window(HANDLE out, CONSOLE_SCREEN_BUFFER_INFO& info) {
  return GetConsoleScreenBufferInfo(out, &info) != 0;
}

void read_window(ConsoleScreen& s) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!read_window(s.out, info)) return;
  s.origin = COORD{info.srWindow.Left, info.srWindow.Top};
  s.window_columns = clamp_cells(info.srWindow.Right - info.srWindow.Left + 1);
  s.window_rows = clamp_cells(info.srWindow.Bottom - info.srWindow.Top + 1);
}

// Keeps the first error only. GetLastError is valid just after the failed call, so nothing may
// come between that call and this one.
void note_failure(ConsoleScreen& s, BOOL ok) {
  if (!ok && s.error == 0) s.error = GetLastError();
}

void write_rectangle(ConsoleScreen& s, const ScreenView& screen, const CellRect& r) {
  const auto width = static_cast<SHORT>(r.right - r.left + 1);
  const auto height = static_cast<SHORT>(r.bottom - r.top + 1);
  s.cells.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  CHAR_INFO* cell = s.cells.data();
  for (uint16_t row = r.top; row <= r.bottom; ++row) {
    for (uint16_t column = r.left; column <= r.right; ++column, ++cell) {
      cell->Char.UnicodeChar = s.glyphs[screen.character(row, column)];
      cell->Attributes = screen.attribute(row, column);
    }
  }
  const auto top = static_cast<SHORT>(s.origin.Y + (r.top - s.view.top));
  const auto left = static_cast<SHORT>(s.origin.X + (r.left - s.view.left));
  SMALL_RECT region{left, top, static_cast<SHORT>(left + width - 1),
                    static_cast<SHORT>(top + height - 1)};
  note_failure(s, WriteConsoleOutputW(s.out, s.cells.data(), COORD{width, height}, COORD{0, 0},
                                      &region));
}

void place_cursor(ConsoleScreen& s, const ScreenView& screen) {
  const CONSOLE_CURSOR_INFO look = cursor_info_for_shape(screen.cursor_shape);
  if (look.dwSize != s.cursor_info.dwSize || look.bVisible != s.cursor_info.bVisible) {
    s.cursor_info = look;
    note_failure(s, SetConsoleCursorInfo(s.out, &look));
  }
  const COORD at{static_cast<SHORT>(s.origin.X + (screen.shown_cursor_column() - s.view.left)),
                 static_cast<SHORT>(s.origin.Y + (screen.shown_cursor_row() - s.view.top))};
  if (at.X == s.cursor.X && at.Y == s.cursor.Y) return;
  s.cursor = at;
  note_failure(s, SetConsoleCursorPosition(s.out, at));
}

}  // namespace

WindowSize console_window_size(HANDLE out) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!read_window(out, info)) return WindowSize{};
  return WindowSize{clamp_cells(info.srWindow.Right - info.srWindow.Left + 1),
                    clamp_cells(info.srWindow.Bottom - info.srWindow.Top + 1)};
}

uint8_t console_start_attribute(HANDLE out) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!read_window(out, info)) return 0x07;
  return static_cast<uint8_t>(info.wAttributes & 0xFF);
}

CONSOLE_CURSOR_INFO cursor_info_for_shape(uint16_t shape) {
  const unsigned start = shape >> 8;
  const unsigned first = std::min(start & 0x1Fu, CELL_LINES - 1);
  const unsigned last = std::min(shape & 0x1Fu, CELL_LINES - 1);
  CONSOLE_CURSOR_INFO look{};
  look.bVisible = (start & CURSOR_HIDDEN) == 0 && first <= last ? TRUE : FALSE;
  const unsigned lines = first <= last ? last - first + 1 : 1;
  look.dwSize = std::clamp<DWORD>(lines * 100 / CELL_LINES, 1, 100);
  return look;
}

void console_screen_start(ConsoleScreen& s, HANDLE out) {
  s.out = out;
  s.glyphs = cp437_glyphs();
  read_window(s);
  if (GetConsoleCursorInfo(out, &s.cursor_at_start)) s.cursor_info = s.cursor_at_start;
  s.started = true;
}

void console_screen_present(ConsoleScreen& s, const ScreenView& screen) {
  if (!s.started || s.error != 0) return;
  const ScreenWindow view = follow_cursor(s.view, screen, s.window_columns, s.window_rows);
  if (view != s.view) {
    // Each window cell now stands for another screen cell.
    s.shadow.assign(s.shadow.size(), UNKNOWN_CELL);
    s.view = view;
  }
  for (const CellRect& r : changed_rectangles(screen, s.view, s.shadow)) {
    write_rectangle(s, screen, r);
  }
  place_cursor(s, screen);
}

void console_screen_resized(ConsoleScreen& s) {
  const uint16_t columns = s.window_columns;
  const uint16_t rows = s.window_rows;
  read_window(s);
  if (columns == s.window_columns && rows == s.window_rows) return;
  // What the console shows now is its own: every cell is drawn anew.
  s.shadow.assign(s.shadow.size(), UNKNOWN_CELL);
  s.view.rows = 0;
  s.cursor = COORD{-1, -1};
}

bool console_screen_finish(ConsoleScreen& s, const ScreenView& screen) {
  if (s.started) {
    console_screen_present(s, screen);
    SetConsoleCursorInfo(s.out, &s.cursor_at_start);
    s.started = false;
  }
  return s.error == 0;
}
