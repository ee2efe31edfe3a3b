#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The display's glyph for each of the 256 character codes, control codes
// included: 01h is a smiling face, 0Dh a note, 1Bh a left arrow, 7Fh a house.
//
// Three codes show as a blank cell: 00h and 20h both as U+0020 (the display
// draws 00h as an empty cell, so a distinct stand-in symbol would show
// something where the PC shows nothing), and FFh as U+00A0, the no-break
// space. Every other code has a glyph of its own.
char32_t cp437_code_point(uint8_t code);

// The glyph of `code` in UTF-8 (one to three bytes, never a control code).
std::string_view cp437_utf8(uint8_t code);
inline constexpr size_t CP437_UTF8_MAX_BYTES = 3;

// The code 80h-FFh whose glyph is `code_point`, for characters typed at the
// keyboard. ASCII has its own keys, and the glyphs of 01h-1Fh and 7Fh are not
// typeable: a pasted smiling face must not act as Ctrl-A in the line editor.
std::optional<uint8_t> cp437_from_code_point(char32_t code_point);
