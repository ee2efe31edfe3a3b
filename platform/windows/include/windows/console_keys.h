#pragma once
#include <windows.h>

#include <cstdint>

#include "platform/keyboard_bios.h"

// What one console key event is to the PC's keyboard.
enum class ConsoleKeyKind : uint8_t {
  NONE,   // a release, a shift key alone, a character the PC lacks
  KEY,    // `key`, `count` times (the event's repeat count)
  BREAK,  // Ctrl-C: the break key
};

struct ConsoleKey {
  ConsoleKeyKind kind = ConsoleKeyKind::NONE;
  BiosKey key = 0;
  uint16_t count = 0;
};

// The BIOS key of a key event. The scan code is the event's own (the
// console reports the PC's); the character is the event's, through code
// page 437. A key with no character (arrows, Home, F1...) is an extended
// key, character 0. Alt with a key is character 0 and the key's scan code,
// with the BIOS's codes for Alt with a digit or a function key; Ctrl with
// Alt is AltGr, which types characters. A character composed on the numeric
// pad with Alt arrives with the Alt key's release.
ConsoleKey console_key(const KEY_EVENT_RECORD& event);
