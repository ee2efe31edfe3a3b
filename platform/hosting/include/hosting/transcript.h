#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "hosting/byte_sink.h"
#include "hosting/glyph_table.h"
#include "hosting/screen_view.h"

// The plain-text record of the screen that a host writes when standard
// output is not its screen: each row becomes one line (its glyphs from the
// glyph table, trailing blanks trimmed) when the cursor leaves it downward,
// and the cursor's row at the end if it holds text. DOS output to standard
// output comes in screen order: after the rows above the cursor and the text
// of the cursor's row so far. Every line ends with LF.
struct Transcript {
  ByteSink sink;  // standard output, as the host writes it; set before any output
  // Each display code's glyph in the character set of where it goes.
  const GlyphTable* glyphs = &UTF8_GLYPHS;
  // The row the cursor was last seen on; rows above it have been written.
  uint16_t row = 0;
  // Columns of that row already written, before DOS output that followed them.
  uint16_t row_written = 0;
  bool line_open = false;  // what was written ends inside a line
  bool held_cr = false;    // DOS output's CR, waiting to see whether LF follows
  std::string pending;  // written out before a key wait, at exit, or when large
  int error = 0;        // the sink's code of the first failed write; nothing is written after it
  bool finished = false;
  // The terminal's own echo showed this row's text (and its line end, when
  // `echoed_line_end`): that is not written again.
  bool row_echoed = false;
  bool echoed_line_end = false;
  uint16_t echoed_row = 0;
  // What the terminal's echo showed of the keys typed since, after the
  // columns written on the cursor's row, as it showed it, and its width.
  std::string echo;
  uint16_t echo_columns = 0;
};

// Buffered text beyond this size is written out at once.
inline constexpr size_t TRANSCRIPT_FLUSH_SIZE = 4096;

// The cursor now stands on `cursor_row`: rows it left downward are written.
void transcript_cursor_moved(Transcript& t, const ScreenView& screen, uint16_t cursor_row);

// The window from `top` to `bottom` is about to scroll up by `lines` (0 for a
// clear). A scroll happens when the cursor leaves the bottom row, so every
// row not yet written down to the bottom row is written before it is lost.
void transcript_before_scroll(Transcript& t, const ScreenView& screen, uint8_t lines,
                              uint8_t top, uint8_t bottom);

// Bytes DOS writes to standard output, after the rows written so far and the
// text of the cursor's row; its CR LF is one LF.
void transcript_append(Transcript& t, const ScreenView& screen, const uint8_t* bytes,
                       size_t count);

// The transcript goes to the terminal the keys are typed on, which echoes
// them: before a wait, the text of the cursor's row so far is written; once
// a typed line ends, that row stands whole on the terminal already (with its
// line end), and after a break the terminal's ^C stands for its text.
void transcript_show_row_so_far(Transcript& t, const ScreenView& screen);
void transcript_row_echoed(Transcript& t, uint16_t row, bool line_end);

// The terminal echoed typed keys as `shown`, `columns` wide. Once the row is
// written, what the echo showed is not written again where it is what the
// row holds; where it is not (an Esc the line editor took, a control shown
// as ^X), the row is written as it stands: over the echo when a carriage
// return reaches its start, else on a line of its own.
void transcript_echoed(Transcript& t, std::string_view shown, uint16_t columns);

// Writes out what is buffered; false once any write has failed.
bool transcript_flush(Transcript& t);

// At exit: the rows left, then the cursor's row if it holds text, then a
// flush. False when the transcript could not be written whole.
bool transcript_finish(Transcript& t, const ScreenView& screen);

// One row as a line: its glyphs from `glyphs`, trailing blanks trimmed, then LF.
void append_row_line(std::string& out, const GlyphTable& glyphs, const ScreenView& screen,
                     uint16_t row);

// Whether the row shows anything but blanks.
bool row_holds_text(const ScreenView& screen, uint16_t row);
