#include "windows/console_modes.h"

DWORD key_input_mode(DWORD found) {
  DWORD mode = found;
  // Ctrl-C comes as a key, the break key, instead of ending the process.
  mode &= ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT);
  // Each key at once, not lines, and nothing echoed: the program draws.
  // Windows refuses echo without line input, so both go together.
  mode &= ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT);
  // Keys as key events, not as escape sequences; no mouse events.
  mode &= ~static_cast<DWORD>(ENABLE_VIRTUAL_TERMINAL_INPUT | ENABLE_MOUSE_INPUT);
  // A change of the buffer's size comes as an event.
  mode |= ENABLE_WINDOW_INPUT;
  return mode;
}
