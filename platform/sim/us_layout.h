#pragma once
#include <array>
#include <cstdint>

#include "keyboard_bios.h"

inline constexpr BiosKey KEY_ENTER = 0x1C0D;
inline constexpr BiosKey KEY_BACKSPACE = 0x0E08;
inline constexpr BiosKey KEY_ESCAPE = 0x011B;
inline constexpr BiosKey KEY_TAB = 0x0F09;
inline constexpr BiosKey KEY_BREAK = 0x0000;
inline constexpr BiosKey KEY_LEFT = 0x4B00;
inline constexpr BiosKey KEY_RIGHT = 0x4D00;
inline constexpr BiosKey KEY_F1 = 0x3B00;

// The BIOS key a US keyboard gives for an ASCII code (control codes as
// Ctrl with their letter, 08h as Backspace, 0Dh as Enter); codes from 80h
// on come with scan code 0, as keys entered on the numeric pad do.
BiosKey us_key_for(uint8_t character);
