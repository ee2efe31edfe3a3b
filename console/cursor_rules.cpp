#include "cursor_rules.h"

ScreenPos after_acting_code(Console& console, ScreenPos pos, uint8_t character) {
  const ConsoleState& state = console.state;
  switch (character) {
    case 0x07:
      console.video->teletype_output(0x07);
      break;
    case 0x08:
      // Only moves: the character stays on the screen.
      if (pos.column != state.window_top_left.column) --pos.column;
      break;
    case 0x0A:
      pos.row = next_line(console, pos.row);
      break;
    default:  // 0Dh
      pos.column = state.window_top_left.column;
      break;
  }
  return pos;
}

ScreenPos after_glyphs(Console& console, ScreenPos pos, int count) {
  const ConsoleState& state = console.state;
  const int column = pos.column + count;
  if (column > state.window_bottom_right.column) {
    pos.row = next_line(console, pos.row);
    pos.column = state.window_top_left.column;
  } else {
    pos.column = static_cast<uint8_t>(column);
  }
  return pos;
}
