/*
 * Works out where the cursor goes after a code or a run of glyphs; the caller must set it, though
 * next_line may already have scrolled.
 */
#include "console/cursor_rules.h"

ScreenPos after_acting_code(Console& console, ScreenPos pos, uint8_t character) {
  const ConsoleState& state = console.state;
  switch (character) {
    case CHAR_BEL:
      console.video->teletype_output(CHAR_BEL);
      break;
    case CHAR_BS:
      // Only moves: the character stays on the screen.
      if (pos.column != state.window_top_left.column) --pos.column;
      break;
    case CHAR_LF:
      pos.row = next_line(console, pos.row);
      break;
    default:  // CR
      pos.column = state.window_top_left.column;
      break;
  }
  return pos;
}

ScreenPos after_glyphs(Console& console, ScreenPos pos, int count) {
  const ConsoleState& state = console.state;
  const int column = pos.column + count;
  // With right column 79, one glyph at 78 leaves the cursor at 79; one at 79 wraps.
  if (column > state.window_bottom_right.column) {
    pos.row = next_line(console, pos.row);
    pos.column = state.window_top_left.column;
  } else {
    pos.column = static_cast<uint8_t>(column);
  }
  return pos;
}
