#pragma once
#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "screen_cells.h"

// The plain-text record of the screen written when standard output is not
// the console: each row one line (UTF-8, trailing blanks trimmed, LF) when
// the cursor leaves it downward, and at the end the cursor's row if it holds
// text. What DOS writes to standard output comes in screen order, after the
// rows above the cursor and the text of the cursor's row so far; its CR LF
// is one LF.
struct Transcript {
  HANDLE out = INVALID_HANDLE_VALUE;
  std::array<std::string, 256> utf8;  // each code's glyph
  uint16_t row = 0;          // the cursor's row as last seen; the rows above it are written
  uint16_t row_written = 0;  // columns of that row written before DOS output
  bool line_open = false;    // what was written ends inside a line
  bool held_cr = false;      // DOS output's CR, until it is clear whether LF follows
  std::string pending;       // written out before a key wait, at the end, or when large
  DWORD error = 0;           // the first failed write's; nothing is written after it
  bool finished = false;
};

inline constexpr size_t TRANSCRIPT_FLUSH_SIZE = 4096;

void transcript_start(Transcript& t, HANDLE out);

// The cursor now stands on `cursor_row`: the rows it left downward are written.
void transcript_cursor_moved(Transcript& t, const ScreenCells& screen, uint16_t cursor_row);

// Rows `top`..`bottom` are about to scroll up by `lines` (0: a clear): the
// rows not yet written down to the bottom one are written before they go.
void transcript_before_scroll(Transcript& t, const ScreenCells& screen, uint8_t lines,
                              uint8_t top, uint8_t bottom);

// Bytes DOS writes to standard output.
void transcript_append(Transcript& t, const ScreenCells& screen, const uint8_t* bytes,
                       size_t count);

// Writes out what is held; false once a write has failed.
bool transcript_flush(Transcript& t);

// The rows left and the cursor's row if it holds text, then a flush; false
// when the transcript could not be written whole.
bool transcript_finish(Transcript& t, const ScreenCells& screen);
