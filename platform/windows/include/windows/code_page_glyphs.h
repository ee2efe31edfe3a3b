#pragma once
#include <windows.h>

#include "hosting/glyph_table.h"

// Each display code as `code_page` writes it, for a transcript in the
// console's output code page (console_code_pages.h): ASCII as it is, any
// other glyph converted, and '?' for a glyph the page lacks (or one that
// would become a control code). UTF-8 pages get the display's UTF-8 glyphs.
void build_code_page_glyphs(GlyphTable& glyphs, UINT code_page);
