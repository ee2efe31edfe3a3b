#include "console.h"

ScreenPos get_cursor(Console& console) {
  const CursorPosition cursor = console.video->read_cursor_position();
  return ScreenPos{cursor.column, cursor.row};
}

void set_cursor(Console& console, ScreenPos pos) {
  console.video->set_cursor_position(pos.row, pos.column);
}
