#pragma once
#include <array>
#include <cstdint>
#include <optional>

// The PC's character codes as the console shows them: code page 437 with
// the display's symbols for the control codes (01h a smiling face, 7Fh a
// house), as Windows itself converts it with glyph characters. 00h shows as
// the empty cell it is on the PC, a space.
using WideGlyphs = std::array<wchar_t, 256>;
WideGlyphs cp437_glyphs();

// The code 80h-FFh whose glyph is `code_point` exactly, for a typed or piped
// character beyond ASCII; nothing when there is none. ASCII has keys of its
// own, and the control codes' symbols are not typeable.
std::optional<uint8_t> cp437_from_unicode(char32_t code_point);
