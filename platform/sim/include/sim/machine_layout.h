#pragma once
#include <cstdint>

#include "platform/far_ptr.h"

// Where things lie in the simulated PC's memory, and the values its BIOS and
// DOS hand out.

// The program segment prefix DOS builds; the image starts 10h paragraphs
// above it, at 1000h.
inline constexpr uint16_t DEFAULT_PSP_SEGMENT = 0x0FF0;
// 640 KiB of conventional memory.
inline constexpr uint16_t DEFAULT_MEMORY_TOP = 0xA000;
// PSP offset of the word that holds the top of memory.
inline constexpr uint16_t PSP_MEMORY_TOP = 0x0002;

// Default vectors: the BIOS's in ROM, DOS's (00h and 20h-3Fh) in DOS's own
// code segment, each at its own offset so that each stands for one vector.
inline constexpr uint16_t BIOS_ROM_SEGMENT = 0xF000;
inline constexpr uint16_t BIOS_VECTOR_BASE = 0xE000;
inline constexpr uint16_t DOS_CODE_SEGMENT = 0x0200;
inline constexpr uint16_t DOS_VECTOR_BASE = 0x1000;
// Handlers whose code location is taken already get a far address here.
inline constexpr uint16_t SPARE_ENTRY_SEGMENT = 0x0300;

constexpr bool is_dos_vector(uint8_t number) {
  return number == 0x00 || (number >= 0x20 && number <= 0x3F);
}

constexpr FarPtr default_vector(uint8_t number) {
  return is_dos_vector(number)
             ? FarPtr{static_cast<uint16_t>(DOS_VECTOR_BASE + number * 4), DOS_CODE_SEGMENT}
             : FarPtr{static_cast<uint16_t>(BIOS_VECTOR_BASE + number * 4), BIOS_ROM_SEGMENT};
}

// The exit code of the default 23h (DOS's break abort) and of the default
// 00h (DOS's divide overflow); the second is non-zero so a crash never
// passes for success.
inline constexpr uint8_t DOS_BREAK_EXIT_CODE = 0;
inline constexpr uint8_t DOS_DIVIDE_EXIT_CODE = 255;
// The error a DOS call returns when the critical-error handler fails it.
inline constexpr uint16_t DOS_ERROR_FAIL_ON_INT24 = 83;

// More of the BIOS data area (segment 0040h).
inline constexpr uint16_t BDA_CURSOR_SHAPE = 0x0060;    // word: end line low, start high
inline constexpr uint16_t BDA_ACTIVE_PAGE = 0x0062;     // byte: display page
inline constexpr uint16_t BDA_BREAK_FLAG = 0x0071;      // byte: bit 7 set by the break key
inline constexpr uint16_t BDA_KEYBOARD_START = 0x0080;  // word: buffer start offset
inline constexpr uint16_t BDA_KEYBOARD_END = 0x0082;    // word: buffer end offset

inline constexpr uint16_t KEYBOARD_BUFFER_END = 0x003E;  // just past the 16 words
inline constexpr int KEYBOARD_BUFFER_KEYS = 15;          // one slot stays free

// The EGA/VGA control byte at start: 256 KiB of display memory.
inline constexpr uint8_t EGA_CONTROL_DEFAULT = 0x60;
inline constexpr uint8_t EGA_CONTROL_NO_CLEAR = 0x80;

inline constexpr uint16_t COLOUR_CRTC_PORT = 0x3D4;
inline constexpr uint16_t MONO_CRTC_PORT = 0x3B4;
inline constexpr uint8_t STATUS_VERTICAL_RETRACE = 0x08;

inline constexpr uint16_t GRAPHICS_VIDEO_SEGMENT = 0xA000;
