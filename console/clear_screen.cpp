/*
 * Scrolls the window by 0 lines, which the BIOS takes as blanking it whole, then homes the cursor
 * to its top left.
 */
#include "console/console_operations.h"

void clear_screen(Console& console) {
  const ConsoleState& state = console.state;
  console.video->scroll_window_up(0, state.current_attribute, state.window_top_left.row,
                                  state.window_top_left.column,
                                  state.window_bottom_right.row,
                                  state.window_bottom_right.column);
  set_cursor(console, state.window_top_left);
}
