/*
 * Turns the screen into lines of UTF-8 text as the cursor leaves its rows. Rows are written when
 * the cursor moves down past them or just before a scroll takes them away, gathered in `pending`,
 * and sent to the descriptor once that reaches the flush size. The finish adds the cursor's own
 * row.
 */
#include "transcript.h"

#include <algorithm>

#include "cp437.h"
#include "fd_io.h"

namespace {

// Codes that show as an empty cell: NUL, space and the no-break space FFh.
bool is_blank(uint8_t code) { return code == 0x00 || code == 0x20 || code == 0xFF; }

// Scans back from the right edge, so blanks between words stay and a blank row gives 0.
uint16_t text_length(const ScreenView& screen, uint16_t row) {
  uint16_t length = screen.columns;
  while (length > 0 && is_blank(screen.character(row, static_cast<uint16_t>(length - 1)))) {
    --length;
  }
  return length;
}

void write_rows(Transcript& t, const ScreenView& screen, uint16_t first, uint16_t end) {
  end = std::min(end, screen.rows);
  for (uint16_t row = first; row < end; ++row) append_row_line(t.pending, screen, row);
  if (t.pending.size() >= TRANSCRIPT_FLUSH_SIZE) transcript_flush(t);
}

}  // namespace

void append_row_line(std::string& out, const ScreenView& screen, uint16_t row) {
  const uint16_t length = text_length(screen, row);
  for (uint16_t column = 0; column < length; ++column) {
    out += cp437_utf8(screen.character(row, column));
  }
  out += '\n';
}

bool row_holds_text(const ScreenView& screen, uint16_t row) {
  return row < screen.rows && text_length(screen, row) > 0;
}

void transcript_cursor_moved(Transcript& t, const ScreenView& screen, uint16_t cursor_row) {
  // From row 3 to row 5 this writes rows 3 and 4; a move up writes nothing and only sets the row
  // to go on from.
  if (cursor_row > t.row) write_rows(t, screen, t.row, cursor_row);
  t.row = cursor_row;
}

void transcript_before_scroll(Transcript& t, const ScreenView& screen, uint8_t lines,
                              uint8_t top, uint8_t bottom) {
  if (lines == 0) return;  // a clear moves no row out; the cursor goes home after it
  // Has to run while the rows are still in place; a cursor outside the scrolled region writes
  // nothing.
  if (t.row >= top && t.row <= bottom) write_rows(t, screen, t.row, uint16_t{bottom} + 1u);
  // The cursor that caused the scroll stays on the bottom row.
  t.row = bottom;
}

void transcript_append(Transcript& t, const uint8_t* bytes, size_t count) {
  t.pending.append(reinterpret_cast<const char*>(bytes), count);
  if (t.pending.size() >= TRANSCRIPT_FLUSH_SIZE) transcript_flush(t);
}

bool transcript_flush(Transcript& t) {
  if (t.error == 0 && !t.pending.empty()) {
    FdWriteResult r = write_all(t.fd, t.pending.data(), t.pending.size());
    t.error = r.error;
  }
  // Cleared after a failure too: the first error stops all later writes, and the text must not
  // pile up.
  t.pending.clear();
  return t.error == 0;
}

bool transcript_finish(Transcript& t, const ScreenView& screen) {
  // A second call only flushes, so the last rows are not written twice.
  if (!t.finished) {
    t.finished = true;
    transcript_cursor_moved(t, screen, screen.cursor_row);
    if (row_holds_text(screen, t.row)) append_row_line(t.pending, screen, t.row);
  }
  return transcript_flush(t);
}
