#include "console/console_operations.h"

uint8_t read_key(Console& console) {
  ConsoleState& state = console.state;
  uint8_t result = 0;
  if (state.pending_scan_code != 0) {
    result = state.pending_scan_code;
    state.pending_scan_code = 0;
  } else {
    const BiosKey key = console.keyboard->get_keystroke();
    const auto character = static_cast<uint8_t>(key);
    const auto scan_code = static_cast<uint8_t>(key >> 8);
    if (character != 0) {
      result = character;
    } else if (scan_code != 0) {
      // A key without a character: 0 now, its scan code on the next call.
      state.pending_scan_code = scan_code;
    } else {
      result = ctrl_code('C');  // the break key reads as Ctrl-C
    }
  }
  check_break(console);
  return result;
}
