#include "console.h"

void write_char_bios(Console& console, uint8_t character) {
  const ConsoleState& state = console.state;
  ScreenPos pos = get_cursor(console);
  switch (character) {
    case 0x07:
      console.video->teletype_output(0x07);
      break;
    case 0x08:
      // Only moves: the character stays on the screen.
      if (pos.column != state.window_top_left.column) --pos.column;
      break;
    case 0x0D:
      pos.column = state.window_top_left.column;
      break;
    case 0x0A:
      pos.row = next_line(console, pos.row);
      break;
    default:
      console.video->write_character_attribute(character, state.current_attribute, 1);
      if (pos.column + 1 > state.window_bottom_right.column) {
        pos.column = state.window_top_left.column;
        pos.row = next_line(console, pos.row);
      } else {
        ++pos.column;
      }
      break;
  }
  set_cursor(console, pos);
}

void write_crlf_bios(Console& console) {
  write_char_bios(console, 0x0D);
  write_char_bios(console, 0x0A);
}
