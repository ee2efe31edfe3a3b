#include "console/line_edit.h"

void line_erase(LineEdit& edit, uint16_t count) {
  for (; edit.length > 0 && count > 0; --count) {
    write_char_bios(edit.console, CODE_BACKSPACE);
    write_char_bios(edit.console, ' ');
    write_char_bios(edit.console, CODE_BACKSPACE);
    --edit.length;
  }
}

void line_recall(LineEdit& edit, uint16_t count) {
  const uint8_t* buffer = edit.channel.buffer_ptr;
  // Recall ends at the old line's CR, and never past capacity: an old
  // buffer full of text must not push the CR LF beyond the buffer.
  for (; count > 0 && edit.length != edit.recall_limit && edit.length < edit.capacity &&
         buffer[edit.length] >= 0x20;
       --count) {
    write_char_bios(edit.console, buffer[edit.length]);
    ++edit.length;
  }
}

void line_insert(LineEdit& edit, uint8_t character) {
  if (edit.length == edit.capacity) return;  // full: silently dropped
  edit.channel.buffer_ptr[edit.length] = character;
  ++edit.length;
  write_char_bios(edit.console, character);
  if (edit.length > edit.recall_limit) edit.recall_limit = edit.length;
}

void line_enter(LineEdit& edit) {
  write_crlf_bios(edit.console);
  edit.channel.buffer_ptr[edit.length] = CHAR_CR;
  edit.channel.buffer_ptr[edit.length + 1] = CHAR_LF;
  edit.length = static_cast<uint16_t>(edit.length + 2);
  edit.finished = true;
}

void line_end_of_file(LineEdit& edit) {
  if (edit.console.state.eof_key_enabled == 0) return;
  edit.channel.buffer_ptr[edit.length] = CHAR_END_OF_TEXT;  // no echo
  ++edit.length;
  edit.finished = true;
}

void line_edit_key(LineEdit& edit, uint8_t code) {
  switch (code) {
    case CODE_BACKSPACE:
    case ctrl_code('S'):
      line_erase(edit, 1);
      break;
    case CODE_ESCAPE:
    case ctrl_code('A'):
      line_erase(edit, WHOLE_LINE);
      break;
    case ctrl_code('D'):
      line_recall(edit, 1);
      break;
    case ctrl_code('F'):
      line_recall(edit, WHOLE_LINE);
      break;
    case ctrl_code('Z'):
      line_end_of_file(edit);
      break;
    case CODE_ENTER:
      line_enter(edit);
      break;
    default:
      // Other control codes, extended keys (0) and the break key (Ctrl-C)
      // among them, are ignored.
      if (code >= 0x20) line_insert(edit, code);
      break;
  }
}
