#include "hosting/transcript.h"

#include <algorithm>
#include <cstring>

#include "hosting/cp437.h"
#include "platform/control_characters.h"
#include "platform/real_mode_memory.h"

namespace {

// Codes that show as an empty cell: NUL, space and the no-break space FFh.
bool is_blank(uint8_t code) { return code == 0x00 || code == 0x20 || code == 0xFF; }

// The trailing spaces four cells at a time (the character is each cell's low
// byte), then the other blanks and the rest one by one.
uint16_t text_length(const ScreenView& screen, uint16_t row) {
  constexpr uint64_t CHARACTERS = 0x00FF00FF00FF00FF;
  constexpr uint64_t FOUR_SPACES = 0x0020002000200020;
  const uint8_t* cells = &screen.cells[2u * uint32_t{row} * screen.columns];
  uint16_t length = screen.columns;
  for (; length >= 4; length = static_cast<uint16_t>(length - 4)) {
    const auto four = load_little_endian<uint64_t>(cells + 2u * (length - 4u));
    if ((four & CHARACTERS) != FOUR_SPACES) break;
  }
  while (length > 0 && is_blank(cells[2u * (length - 1u)])) --length;
  return length;
}

// Built in place: room for the longest glyphs, cut back to what was used.
void append_glyphs(std::string& out, const GlyphTable& glyphs, const ScreenView& screen, uint16_t row, uint16_t from,
                   uint16_t to) {
  if (from >= to) return;
  const size_t start = out.size();
  out.resize(start + CP437_UTF8_MAX_BYTES * static_cast<size_t>(to - from));
  char* end = out.data() + start;
  for (uint16_t column = from; column < to; ++column) {
    const std::string_view glyph = glyphs.glyph(screen.character(row, column));
    std::memcpy(end, glyph.data(), glyph.size());
    end += glyph.size();
  }
  out.resize(static_cast<size_t>(end - out.data()));
}

uint16_t cursor_row_length(const Transcript& t, const ScreenView& screen) {
  // A cursor below the screen stands on no row of it.
  return t.row < screen.rows ? text_length(screen, t.row) : 0;
}

// Whether the echo showed what the cursor's row holds past the columns
// written. The row's trailing blanks are not its text, so the echo's
// trailing spaces are not compared either.
bool echo_shows_row(const Transcript& t, const ScreenView& screen) {
  std::string held;
  append_glyphs(held, *t.glyphs, screen, t.row, t.row_written, cursor_row_length(t, screen));
  std::string_view echo = t.echo;
  while (!echo.empty() && echo.back() == ' ') echo.remove_suffix(1);
  return held == echo;
}

void forget_echo(Transcript& t) {
  t.echo.clear();
  t.echo_columns = 0;
}

// The terminal's echo stands on the cursor's row, its line open there. What
// the row holds replaces it unless the echo shows just that: a carriage
// return, the row, blanks over the rest of the echo and the row again, so
// the terminal's cursor ends where the row's text does. An echo as wide as
// the screen may have wrapped, and a carriage return no longer reaches its
// start: the row then goes on a line of its own.
void settle_echo(Transcript& t, const ScreenView& screen) {
  if (t.echo.empty()) return;
  const uint16_t length = cursor_row_length(t, screen);
  if (!echo_shows_row(t, screen)) {
    std::string row;
    append_glyphs(row, *t.glyphs, screen, t.row, 0, length);
    const unsigned shown_end = unsigned{t.row_written} + t.echo_columns;
    if (shown_end < screen.columns) {
      t.pending += '\r';
      t.pending += row;
      if (shown_end > length) {
        t.pending.append(shown_end - length, ' ');
        t.pending += '\r';
        t.pending += row;
      }
    } else {
      t.pending += '\n';
      t.pending += row;
    }
  }
  t.row_written = length;
  t.line_open = true;
  forget_echo(t);
}

// The cursor's row as a line, after what DOS output already followed: the
// rest of its text, and LF to end the line if any is open.
void append_rest_of_row(Transcript& t, const ScreenView& screen, uint16_t row) {
  if (row == t.row) settle_echo(t, screen);
  // A cursor below the screen stands on no row of it.
  const uint16_t length = row < screen.rows ? text_length(screen, row) : 0;
  if (length > t.row_written) {
    append_glyphs(t.pending, *t.glyphs, screen, row, t.row_written, length);
    t.line_open = true;
  }
  if (t.line_open) t.pending += '\n';
  t.row_written = 0;
  t.line_open = false;
}

void write_row(Transcript& t, const ScreenView& screen, uint16_t row) {
  if (t.row_echoed && row == t.echoed_row) {
    t.row_echoed = false;
    // The echo's line has ended: a row it did not show goes below it.
    if (t.echoed_line_end && row == t.row && !t.echo.empty() && !echo_shows_row(t, screen)) {
      append_row_line(t.pending, *t.glyphs, screen, row);
    }
    if (!t.echoed_line_end) t.pending += '\n';
    forget_echo(t);
    t.row_written = 0;
    t.line_open = false;
    return;
  }
  if (row == t.row) settle_echo(t, screen);
  if (row == t.row && (t.row_written > 0 || t.line_open)) {
    append_rest_of_row(t, screen, row);
  } else {
    append_row_line(t.pending, *t.glyphs, screen, row);
  }
}

void write_rows(Transcript& t, const ScreenView& screen, uint16_t first, uint16_t end) {
  end = std::min(end, screen.rows);
  for (uint16_t row = first; row < end; ++row) write_row(t, screen, row);
  if (t.pending.size() >= TRANSCRIPT_FLUSH_SIZE) transcript_flush(t);
}

void append_dos_byte(Transcript& t, uint8_t b) {
  if (t.held_cr) {
    t.held_cr = false;
    if (b != CHAR_LF) t.pending += static_cast<char>(CHAR_CR);  // a CR of its own stays
  }
  if (b == CHAR_CR) {
    t.held_cr = true;
    return;
  }
  t.pending += static_cast<char>(b);
  t.line_open = b != CHAR_LF;
}

}  // namespace

void append_row_line(std::string& out, const GlyphTable& glyphs, const ScreenView& screen,
                     uint16_t row) {
  append_glyphs(out, glyphs, screen, row, 0, text_length(screen, row));
  out += '\n';
}

bool row_holds_text(const ScreenView& screen, uint16_t row) {
  return row < screen.rows && text_length(screen, row) > 0;
}

void transcript_cursor_moved(Transcript& t, const ScreenView& screen, uint16_t cursor_row) {
  if (cursor_row > t.row) write_rows(t, screen, t.row, cursor_row);
  // A line that DOS output left open ends when the cursor goes up from it,
  // so what follows starts a line of its own.
  if (cursor_row < t.row && t.line_open) append_rest_of_row(t, screen, t.row);
  if (cursor_row != t.row) t.row_written = 0;
  t.row = cursor_row;
}

void transcript_before_scroll(Transcript& t, const ScreenView& screen, uint8_t lines,
                              uint8_t top, uint8_t bottom) {
  if (lines == 0) return;  // a clear moves no row out; the cursor goes home after it
  if (t.row >= top && t.row <= bottom) write_rows(t, screen, t.row, uint16_t{bottom} + 1u);
  // The cursor that caused the scroll stays on the bottom row.
  t.row = bottom;
  t.row_written = 0;
}

void transcript_append(Transcript& t, const ScreenView& screen, const uint8_t* bytes,
                       size_t count) {
  // In screen order, what the cursor's row shows so far comes first, unless
  // the terminal's echo showed it.
  if (!(t.row_echoed && t.echoed_row == t.row)) settle_echo(t, screen);
  const uint16_t length = cursor_row_length(t, screen);
  if (t.row_echoed && t.echoed_row == t.row && count > 0) {
    t.row_echoed = false;
    t.row_written = std::max(t.row_written, length);
  }
  if (length > t.row_written) {
    append_glyphs(t.pending, *t.glyphs, screen, t.row, t.row_written, length);
    t.row_written = length;
    t.line_open = true;
  }
  for (size_t i = 0; i < count; ++i) append_dos_byte(t, bytes[i]);
  if (t.pending.size() >= TRANSCRIPT_FLUSH_SIZE) transcript_flush(t);
}

void transcript_show_row_so_far(Transcript& t, const ScreenView& screen) {
  transcript_append(t, screen, nullptr, 0);
}

void transcript_row_echoed(Transcript& t, uint16_t row, bool line_end) {
  t.row_echoed = true;
  t.echoed_line_end = line_end;
  t.echoed_row = row;
}

void transcript_echoed(Transcript& t, std::string_view shown, uint16_t columns) {
  t.echo += shown;
  t.echo_columns = static_cast<uint16_t>(std::min<unsigned>(t.echo_columns + columns, UINT16_MAX));
}

bool transcript_flush(Transcript& t) {
  if (t.error == 0 && !t.pending.empty()) {
    t.error = t.sink.write(t.sink.context, t.pending.data(), t.pending.size());
  }
  t.pending.clear();
  return t.error == 0;
}

bool transcript_finish(Transcript& t, const ScreenView& screen) {
  if (!t.finished) {
    t.finished = true;
    transcript_cursor_moved(t, screen, screen.cursor_row);
    t.held_cr = false;  // a last CR only returned the cursor
    if (row_holds_text(screen, t.row) || t.line_open) write_row(t, screen, t.row);
  }
  return transcript_flush(t);
}
