#pragma once
#include <array>

// The PC's character codes as the console shows them: code page 437 with
// the display's symbols for the control codes (01h a smiling face, 7Fh a
// house), from the glyph table every host shares (platform/keys/glyphs.txt).
// 00h shows as the empty cell it is on the PC, a space.
using WideGlyphs = std::array<wchar_t, 256>;
WideGlyphs cp437_glyphs();
