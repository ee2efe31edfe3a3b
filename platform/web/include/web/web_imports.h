#pragma once
#include <cstdint>

// What the page gives the browser host (web_imports.js). Rows and columns
// count from 0; `cells` is the page's text video memory, two bytes a cell.
extern "C" {
// Draws the cells that differ from what the page shows, and the cursor.
void web_present(const uint8_t* cells, int columns, int rows, int cursor_row,
                 int cursor_column);
// Yields to the browser until a key is waiting; returns at once when one
// is. Never returns false: a page's keyboard does not end.
void web_wait_for_key();
// Whether the break key was pressed since the last call (then the page has
// dropped the keys typed before it).
int web_take_break();
// The next key typed (a BIOS key, or a character with WEB_TEXT_KEY), or
// WEB_NO_KEY when none is waiting.
int web_take_key();
void web_bell();
// The run ended with `exit_code`: the page shows it and offers a new run.
void web_run_ended(int exit_code);
}

inline constexpr int WEB_NO_KEY = -1;
// A key the page typed as text (an on-screen keyboard's, an IME's, a
// paste): its character code in the low byte, which the simulated PC's US
// layout gives its scan code.
inline constexpr int WEB_TEXT_KEY = 0x10000;
