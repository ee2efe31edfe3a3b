#include "console/console_operations.h"

void check_break(Console& console) {
  // Test and clear in one step; a second break in between is the same break.
  if (console.state.break_pending.exchange(0) == 0) return;

  // Typed-ahead keys, the break key's own 0000h among them, are dropped.
  while (console.keyboard->key_available()) console.keyboard->get_keystroke();

  write_char_bios(console, '^');
  write_char_bios(console, 'C');
  write_crlf_bios(console);

  // The frame's 23h handler ends the program and does not come back.
  InterruptFrame frame;
  frame.number = 0x23;
  console.dos->raise_interrupt(frame);
}
