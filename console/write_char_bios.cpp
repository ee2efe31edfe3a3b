/*
 * Writes a character through the BIOS. The glyph call takes no position and stores at the cursor,
 * so the new position is worked out afterwards and set last.
 */
#include "console/console_operations.h"
#include "console/cursor_rules.h"

void write_char_bios(Console& console, uint8_t character) {
  ScreenPos pos = get_cursor(console);
  if (acts(character)) {
    pos = after_acting_code(console, pos, character);
  } else {
    console.video->write_character_attribute(character, console.state.current_attribute, 1);
    pos = after_glyphs(console, pos, 1);
  }
  set_cursor(console, pos);
}

void write_crlf_bios(Console& console) {
  write_char_bios(console, CHAR_CR);
  write_char_bios(console, CHAR_LF);
}
