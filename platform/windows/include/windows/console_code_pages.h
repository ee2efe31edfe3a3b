#pragma once
#include <windows.h>

#include <cstdint>

// Redirected text in the console's code pages, as the Linux host follows
// the locale: the bytes read from a redirected standard input are in the
// console's input code page (GetConsoleCP), the transcript written to a
// redirected standard output in its output code page (GetConsoleOutputCP).
// UTF-8 (65001), or no console at all (0), is UTF-8.

inline constexpr UINT UTF8_CODE_PAGE = 65001;

// Whether `code_page` is read and written as UTF-8.
bool code_page_is_utf8(UINT code_page);

// The display code (80h-FFh) each byte 80h-FFh of `code_page` types, 0 for
// none (a character the display lacks, a lead byte). False, with no table,
// for a UTF-8 page, whose bytes the key decoder reads itself.
bool build_code_page_keys(uint8_t (&codes)[128], UINT code_page);
