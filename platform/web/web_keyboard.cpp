/*
 * Feeds keys typed in the page to the simulated BIOS keyboard buffer.
 */
#include "web/web_keyboard.h"

#include "sim/machine_layout.h"
#include "sim/simulated_pc.h"
#include "sim/us_layout.h"
#include "web/web_imports.h"

void push_typed_keys(SimulatedPc& pc) {
  if (web_take_break() != 0) pc.press_break();
  // Checks for room before taking a key, as a taken key has already left the page.
  while (pc.keys_in_buffer() < KEYBOARD_BUFFER_KEYS) {
    const int key = web_take_key();
    if (key == WEB_NO_KEY) return;
    pc.push_key((key & WEB_TEXT_KEY) != 0 ? us_key_for(static_cast<uint8_t>(key))
                                          : static_cast<BiosKey>(key));
  }
}

bool wait_for_typed_key(SimulatedPc& pc) {
  web_wait_for_key();
  push_typed_keys(pc);
  return true;
}
