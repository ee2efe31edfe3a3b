/*
 * Steps one row down, or at the window's bottom scrolls it by one line and stays there.
 */
#include "console/console_operations.h"

uint8_t next_line(Console& console, uint8_t row) {
  const ConsoleState& state = console.state;
  // An int, so row 255 gives 256, not 0.
  const int below = row + 1;
  if (below <= state.window_bottom_right.row) return static_cast<uint8_t>(below);
  console.video->scroll_window_up(1, state.current_attribute, state.window_top_left.row,
                                  state.window_top_left.column,
                                  state.window_bottom_right.row,
                                  state.window_bottom_right.column);
  return state.window_bottom_right.row;
}
