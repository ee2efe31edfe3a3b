#pragma once
#include <cstdint>

// A BIOS key: character code in the low byte, scan code in the high byte.
// The break key is 0000h.
using BiosKey = uint16_t;

// BIOS keyboard services (interrupt 16h). The break interrupt 1Bh is raised
// by the keyboard itself, through the vector table.
class KeyboardBios {
 public:
  virtual ~KeyboardBios() = default;

  virtual BiosKey get_keystroke() = 0;  // 00h: waits, removes the key
  virtual bool key_available() = 0;     // 01h: does not remove it
};
