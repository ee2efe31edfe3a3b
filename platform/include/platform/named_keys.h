#pragma once
#include <cstdint>

#include "platform/control_characters.h"
#include "platform/keyboard_bios.h"

// The keys this system names, as their character codes (what a key's low
// byte holds, and what the line editor acts on) and as whole BIOS keys on a
// US keyboard.

inline constexpr uint8_t CODE_BACKSPACE = CHAR_BS;
inline constexpr uint8_t CODE_TAB = 0x09;
inline constexpr uint8_t CODE_ENTER = CHAR_CR;
inline constexpr uint8_t CODE_ESCAPE = 0x1B;

// Ctrl with a letter gives the letter's place in the alphabet: Ctrl-A 01h
// up to Ctrl-Z 1Ah.
constexpr uint8_t ctrl_code(char letter) { return static_cast<uint8_t>(letter - 'A' + 1); }

constexpr BiosKey bios_key(uint8_t scan_code, uint8_t character) {
  return static_cast<BiosKey>(scan_code << 8 | character);
}
constexpr uint8_t scan_code_of(BiosKey key) { return static_cast<uint8_t>(key >> 8); }

// The break key puts 0000h into the buffer.
inline constexpr BiosKey KEY_BREAK = 0x0000;
inline constexpr BiosKey KEY_ENTER = bios_key(0x1C, CODE_ENTER);
inline constexpr BiosKey KEY_BACKSPACE = bios_key(0x0E, CODE_BACKSPACE);
inline constexpr BiosKey KEY_TAB = bios_key(0x0F, CODE_TAB);
inline constexpr BiosKey KEY_ESCAPE = bios_key(0x01, CODE_ESCAPE);

// Ctrl letters: the letter's key with its control code.
inline constexpr BiosKey KEY_CTRL_A = bios_key(0x1E, ctrl_code('A'));
inline constexpr BiosKey KEY_CTRL_C = bios_key(0x2E, ctrl_code('C'));
inline constexpr BiosKey KEY_CTRL_D = bios_key(0x20, ctrl_code('D'));
inline constexpr BiosKey KEY_CTRL_F = bios_key(0x21, ctrl_code('F'));
inline constexpr BiosKey KEY_CTRL_J = bios_key(0x24, ctrl_code('J'));
inline constexpr BiosKey KEY_CTRL_S = bios_key(0x1F, ctrl_code('S'));
inline constexpr BiosKey KEY_CTRL_Z = bios_key(0x2C, ctrl_code('Z'));

// Extended keys: character code 0 and the key's scan code.
constexpr BiosKey extended_key(uint8_t scan_code) { return bios_key(scan_code, 0); }
inline constexpr BiosKey KEY_SHIFT_TAB = extended_key(0x0F);
inline constexpr BiosKey KEY_HOME = extended_key(0x47);
inline constexpr BiosKey KEY_UP = extended_key(0x48);
inline constexpr BiosKey KEY_PAGE_UP = extended_key(0x49);
inline constexpr BiosKey KEY_LEFT = extended_key(0x4B);
inline constexpr BiosKey KEY_RIGHT = extended_key(0x4D);
inline constexpr BiosKey KEY_END = extended_key(0x4F);
inline constexpr BiosKey KEY_DOWN = extended_key(0x50);
inline constexpr BiosKey KEY_PAGE_DOWN = extended_key(0x51);
inline constexpr BiosKey KEY_INSERT = extended_key(0x52);
inline constexpr BiosKey KEY_DELETE = extended_key(0x53);
// F1 to F10 are 3Bh to 44h in a row; F11 and F12 came later.
inline constexpr BiosKey KEY_F1 = extended_key(0x3B);
inline constexpr BiosKey KEY_F11 = extended_key(0x85);
inline constexpr BiosKey KEY_F12 = extended_key(0x86);
