/*
 * Turns the screen and DOS output into one stream of UTF-8 lines, gathered in `pending` and passed
 * on by transcript_flush. Rows enter it when the cursor moves below them, before a scroll carries
 * them off, and at the end. `row`, `row_written` and `line_open` record how much of the cursor's
 * row is already in the stream, so that a row DOS output interrupted is resumed where it stopped.
 * transcript_start must come first: it fills the glyph strings that cells are turned into.
 */
#include "screen_transcript.h"

#include <algorithm>

#include "code_page.h"
#include "control_characters.h"
#include "handle_io.h"

namespace {

// NUL, space and FFh show as an empty cell.
bool is_blank(uint8_t code) { return code == 0x00 || code == 0x20 || code == 0xFF; }

uint16_t text_length(const ScreenCells& screen, uint16_t row) {
  uint16_t length = screen.columns;
  while (length > 0 && is_blank(screen.character(row, static_cast<uint16_t>(length - 1)))) --length;
  return length;
}

void append_cells(Transcript& t, const ScreenCells& screen, uint16_t row, uint16_t from,
                  uint16_t to) {
  for (uint16_t column = from; column < to; ++column) t.pending += t.utf8[screen.character(row, column)];
}

// A row as a line, after what of it DOS output already followed.
void write_row(Transcript& t, const ScreenCells& screen, uint16_t row) {
  const bool continued = row == t.row && (t.row_written > 0 || t.line_open);
  const uint16_t from = continued ? t.row_written : 0;
  const uint16_t length = text_length(screen, row);
  if (length > from) {
    append_cells(t, screen, row, from, length);
    t.line_open = true;
  }
  // After "ab" and DOS output "^C\r\n" the row is continued but no line is open, so no second LF
  // is added; an untouched empty row still gets its own.
  if (t.line_open || !continued) t.pending += '\n';
  t.row_written = 0;
  t.line_open = false;
}

void write_rows(Transcript& t, const ScreenCells& screen, uint16_t first, uint16_t end) {
  end = std::min(end, screen.rows);
  for (uint16_t row = first; row < end; ++row) write_row(t, screen, row);
  if (t.pending.size() >= TRANSCRIPT_FLUSH_SIZE) transcript_flush(t);
}

bool holds_text(const ScreenCells& screen, uint16_t row) {
  return row < screen.rows && text_length(screen, row) > 0;
}

}  // namespace

void transcript_start(Transcript& t, HANDLE out) {
  t.out = out;
  const GlyphTable glyphs = cp437_glyphs();
  for (size_t code = 0; code < glyphs.size(); ++code) {
    char bytes[4];
    const int n = WideCharToMultiByte(CP_UTF8, 0, &glyphs[code], 1, bytes, sizeof bytes, nullptr,
                                      nullptr);
    t.utf8[code].assign(bytes, static_cast<size_t>(std::max(n, 0)));
  }
}

void transcript_cursor_moved(Transcript& t, const ScreenCells& screen, uint16_t cursor_row) {
  if (cursor_row > t.row) write_rows(t, screen, t.row, cursor_row);
  // Moving up writes nothing, but rows from there on are written again once the cursor leaves them
  // downward.
  if (cursor_row != t.row) t.row_written = 0;
  t.row = cursor_row;
}

void transcript_before_scroll(Transcript& t, const ScreenCells& screen, uint8_t lines,
                              uint8_t top, uint8_t bottom) {
  if (lines == 0) return;  // a clear moves no row out; the cursor goes home after it
  // A cursor outside the scrolled rows has no unwritten row among them to save.
  if (t.row >= top && t.row <= bottom) write_rows(t, screen, t.row, uint16_t{bottom} + 1u);
  // The cursor that made the scroll stays on the bottom row.
  t.row = bottom;
  t.row_written = 0;
}

void transcript_append(Transcript& t, const ScreenCells& screen, const uint8_t* bytes,
                       size_t count) {
  // In screen order: what the cursor's row shows so far comes first.
  const uint16_t length = t.row < screen.rows ? text_length(screen, t.row) : 0;
  if (length > t.row_written) {
    append_cells(t, screen, t.row, t.row_written, length);
    t.row_written = length;
    t.line_open = true;
  }
  for (size_t i = 0; i < count; ++i) {
    const uint8_t b = bytes[i];
    // The CR may have come from an earlier call, so the first byte here decides whether it is kept
    // or merges with an LF.
    if (t.held_cr) {
      t.held_cr = false;
      if (b != CHAR_LF) t.pending += static_cast<char>(CHAR_CR);  // a CR of its own stays
    }
    if (b == CHAR_CR) {
      t.held_cr = true;
      continue;
    }
    t.pending += static_cast<char>(b);
    t.line_open = b != CHAR_LF;
  }
  if (t.pending.size() >= TRANSCRIPT_FLUSH_SIZE) transcript_flush(t);
}

bool transcript_flush(Transcript& t) {
  // After a failure the text is still dropped, so `pending` cannot grow without end.
  if (t.error == 0 && !t.pending.empty()) t.error = write_whole(t.out, t.pending.data(), t.pending.size()).error;
  t.pending.clear();
  return t.error == 0;
}

bool transcript_finish(Transcript& t, const ScreenCells& screen) {
  if (!t.finished) {
    t.finished = true;
    // This makes `t.row` the cursor's row, which the lines below rely on.
    transcript_cursor_moved(t, screen, screen.cursor_row);
    t.held_cr = false;  // a last CR only took the cursor back
    if (holds_text(screen, t.row) || t.line_open) write_row(t, screen, t.row);
  }
  return transcript_flush(t);
}
