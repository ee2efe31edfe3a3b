/*
 * Passes cursor reads and moves straight to the video services.
 */
#include "console/console_operations.h"

ScreenPos get_cursor(Console& console) {
  return console.video->read_cursor_position();
}

void set_cursor(Console& console, ScreenPos pos) {
  console.video->set_cursor_position(pos);
}
