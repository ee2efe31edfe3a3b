#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "hosting/screen_view.h"
#include "windows/cell_rectangles.h"
#include "windows/code_page.h"

// The simulated screen drawn in the console's buffer: each cell written
// with its character's glyph and its attribute byte as it is (the console's
// colour bits are the PC's), only the rectangles that changed, and the
// console's cursor where the BIOS cursor is, in the PC's shape.
struct ConsoleScreen {
  HANDLE out = INVALID_HANDLE_VALUE;
  // The buffer cell at the window's top left, and the window's size.
  COORD origin{};
  uint16_t window_columns = 80;
  uint16_t window_rows = 25;
  ScreenWindow view{};
  CellShadow shadow;
  std::vector<CHAR_INFO> cells;  // one rectangle's, for the write
  WideGlyphs glyphs{};
  // Where the console's cursor was put and how it looked: only a change is
  // sent. Its look at start is put back at the end.
  COORD cursor{-1, -1};
  CONSOLE_CURSOR_INFO cursor_info{};
  CONSOLE_CURSOR_INFO cursor_at_start{};
  bool started = false;
  DWORD error = 0;  // GetLastError of the first failed write; nothing is written after it
};

// The window's size: the simulated screen's at start (each clamped to
// 1..255), 80 x 25 when it cannot be read.
struct WindowSize {
  uint16_t columns = 80;
  uint16_t rows = 25;
};
WindowSize console_window_size(HANDLE out);

// The console's colours at start (its current attribute), 07h when unknown.
uint8_t console_start_attribute(HANDLE out);

// Takes the window's place and size and the cursor's look. The first present
// draws every cell the window shows.
void console_screen_start(ConsoleScreen& s, HANDLE out);

// The changes since the last present, then the cursor.
void console_screen_present(ConsoleScreen& s, const ScreenView& screen);

// The console's buffer changed size: a new window size repaints at the next
// present; the same size sends nothing.
void console_screen_resized(ConsoleScreen& s);

// The last present and the cursor's look as it was at start; the cursor
// stays where the BIOS cursor is. False when the screen could not be
// written whole.
bool console_screen_finish(ConsoleScreen& s, const ScreenView& screen);

// The cursor's look for the BIOS cursor shape (start line in the high byte,
// end line in the low, bit 5 of the start hiding it) in a cell of 8 lines.
CONSOLE_CURSOR_INFO cursor_info_for_shape(uint16_t shape);
