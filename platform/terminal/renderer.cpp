#include "terminal/renderer.h"

#include <algorithm>

#include "hosting/cp437.h"
#include "hosting/follow_cursor.h"
#include "platform/control_characters.h"
#include "terminal/sgr.h"

namespace {

constexpr uint16_t BLANK_CELL = (uint16_t{DEFAULT_ATTRIBUTE} << 8) | 0x20;

// The longest sequences the renderer makes: a cursor position with two
// three-digit numbers, a colour change, a three-byte glyph.
constexpr size_t MAX_MOVE_BYTES = 10;   // ESC [ 255 ; 255 H
// Another terminal's cursor address, CR and LF aside.
constexpr size_t MAX_OTHER_MOVE_BYTES = CAPABILITY_MAX_BYTES;
constexpr size_t MAX_SGR_BYTES = 8;     // ESC [ 97 ; 47 m
constexpr size_t MAX_GLYPH_BYTES = 3;
constexpr size_t START_BYTES = 9;       // see write_start
constexpr size_t ERASE_BYTES = 3;       // ESC [ K, ESC [ J
constexpr std::string_view AUTOWRAP_OFF = "\x1b[?7l";
constexpr std::string_view AUTOWRAP_ON = "\x1b[?7h";
// An erase to the end of the row pays from this many blanks on.
constexpr unsigned ERASE_MIN_CELLS = 4;

// Appends to the caller's buffer and never past its end.
struct Output {
  std::span<char> buffer;
  size_t length = 0;
  bool overflow = false;

  void put(char c) {
    if (length < buffer.size()) {
      buffer[length++] = c;
    } else {
      overflow = true;
    }
  }
  void put(std::string_view s) {
    for (char c : s) put(c);
  }
  void put_number(unsigned n) {
    char digits[10];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n != 0);
    while (count > 0) put(digits[--count]);
  }
};

unsigned digit_count(unsigned n) {
  unsigned count = 1;
  while (n >= 10) {
    n /= 10;
    ++count;
  }
  return count;
}

// ESC [ n x, with n left out when it is 1.
unsigned csi_length(unsigned n) { return n == 1 ? 3 : 3 + digit_count(n); }

void put_csi(Output& out, unsigned n, char final) {
  out.put("\x1b[");
  if (n != 1) out.put_number(n);
  out.put(final);
}

// Another terminal's cursor address at (row, column), in `bytes`.
int other_cup(const TerminalCapabilities& caps, uint16_t row, uint16_t column,
              char (&bytes)[MAX_OTHER_MOVE_BYTES]) {
  const int length = expand_capability(caps.cursor_address.view(), row, column, bytes,
                                       static_cast<int>(MAX_OTHER_MOVE_BYTES));
  return length < 0 ? 0 : length;
}

// Cursor position, 1-based, with the defaults left out.
unsigned cup_length(const TerminalCapabilities& caps, uint16_t row, uint16_t column) {
  if (!caps.ansi_moves) {
    char bytes[MAX_OTHER_MOVE_BYTES];
    return static_cast<unsigned>(other_cup(caps, row, column, bytes));
  }
  if (column == 0) return row == 0 ? 3 : 3 + digit_count(row + 1u);
  return 4 + digit_count(row + 1u) + digit_count(column + 1u);
}

void put_cup(Output& out, const TerminalCapabilities& caps, uint16_t row, uint16_t column) {
  if (!caps.ansi_moves) {
    char bytes[MAX_OTHER_MOVE_BYTES];
    out.put(std::string_view(bytes, static_cast<size_t>(other_cup(caps, row, column, bytes))));
    return;
  }
  out.put("\x1b[");
  if (row != 0 || column != 0) out.put_number(row + 1u);
  if (column != 0) {
    out.put(';');
    out.put_number(column + 1u);
  }
  out.put('H');
}

// Ways to move within the row, then between rows.
enum class Horizontal : uint8_t { NONE, CR, BS, CUF, CUB, CHA };
enum class Vertical : uint8_t { NONE, LF, CUD, CUU };

struct Move {
  bool absolute = true;
  Horizontal horizontal = Horizontal::NONE;
  Vertical vertical = Vertical::NONE;
  unsigned cost = 0;
};

// The cheapest way from the known cursor to (row, column). LF only ever
// lands in column 0, where a terminal that adds CR to it lands too.
Move plan_move(const Renderer& r, uint16_t row, uint16_t column) {
  Move best;
  best.cost = cup_length(r.caps, row, column);
  if (!r.cursor_known) return best;
  // Without the ANSI moves only CR, BS and LF move relatively.
  const bool ansi = r.caps.ansi_moves;

  struct Option {
    Horizontal kind;
    unsigned cost;
  };
  Option horizontal[3];
  int horizontal_count = 0;
  const uint16_t from = r.cursor_column;
  if (column == from) {
    horizontal[horizontal_count++] = {Horizontal::NONE, 0};
  } else {
    if (column == 0) horizontal[horizontal_count++] = {Horizontal::CR, 1};
    if (column > from) {
      if (ansi) horizontal[horizontal_count++] = {Horizontal::CUF, csi_length(column - from)};
    } else {
      const unsigned back = from - column;
      const unsigned cub = ansi ? csi_length(back) : back;
      horizontal[horizontal_count++] =
          back <= cub ? Option{Horizontal::BS, back} : Option{Horizontal::CUB, cub};
    }
    if (ansi && r.caps.column_address) {
      horizontal[horizontal_count++] = {Horizontal::CHA, csi_length(column + 1u)};
    }
  }

  // Horizontal first, so LF starts from column 0 already.
  unsigned vertical_cost = 0;
  Vertical vertical = Vertical::NONE;
  if (row > r.cursor_row) {
    const unsigned down = row - r.cursor_row;
    const unsigned cud = ansi ? csi_length(down) : best.cost + 1;
    if (column == 0 && down < cud) {
      vertical = Vertical::LF;
      vertical_cost = down;
    } else {
      vertical = Vertical::CUD;
      vertical_cost = cud;
    }
  } else if (row < r.cursor_row) {
    vertical = Vertical::CUU;
    vertical_cost = ansi ? csi_length(r.cursor_row - row) : best.cost + 1;
  }

  for (int i = 0; i < horizontal_count; ++i) {
    const unsigned cost = horizontal[i].cost + vertical_cost;
    if (cost < best.cost) {
      best = Move{false, horizontal[i].kind, vertical, cost};
    }
  }
  return best;
}

void put_move(Output& out, Renderer& r, uint16_t row, uint16_t column) {
  const Move m = plan_move(r, row, column);
  if (m.absolute) {
    put_cup(out, r.caps, row, column);
  } else {
    const uint16_t from = r.cursor_column;
    switch (m.horizontal) {
      case Horizontal::NONE: break;
      case Horizontal::CR: out.put(char{CHAR_CR}); break;
      case Horizontal::BS:
        for (unsigned i = column; i < from; ++i) out.put(char{CHAR_BS});
        break;
      case Horizontal::CUF: put_csi(out, column - from, 'C'); break;
      case Horizontal::CUB: put_csi(out, from - column, 'D'); break;
      case Horizontal::CHA: put_csi(out, column + 1u, 'G'); break;
    }
    switch (m.vertical) {
      case Vertical::NONE: break;
      case Vertical::LF:
        for (unsigned i = r.cursor_row; i < row; ++i) out.put(char{CHAR_LF});
        break;
      case Vertical::CUD: put_csi(out, row - r.cursor_row, 'B'); break;
      case Vertical::CUU: put_csi(out, r.cursor_row - row, 'A'); break;
    }
  }
  r.cursor_known = true;
  r.cursor_row = row;
  r.cursor_column = column;
}

// The video cell shown at the terminal's (row, column), as the shadow holds
// it: characters that show the same glyph and attributes that show the same
// colours are one value.
uint16_t shadow_value(const Renderer& r, const ScreenView& screen, uint16_t row,
                      uint16_t column) {
  const uint32_t screen_row = uint32_t{row} + r.top;
  const uint32_t screen_column = uint32_t{column} + r.left;
  const uint8_t* cell = screen.cells + 2u * (screen_row * screen.columns + screen_column);
  const uint8_t character = cell[0] == 0x00 ? 0x20 : cell[0];
  return static_cast<uint16_t>((colour_key(cell[1]) << 8) | character);
}

size_t shadow_index(uint16_t row, uint16_t column) {
  return size_t{row} * RENDER_MAX_COLUMNS + column;
}

// The colour sequence from attribute `from` to `to`, in the colours the
// terminal has.
SgrSequence colour_change(const Renderer& r, uint8_t from, uint8_t to) {
  if (r.caps.colours == 0) return {};
  if (r.caps.colours < 16) return sgr_transition(static_cast<uint8_t>(from & 0xF7), static_cast<uint8_t>(to & 0xF7));
  return sgr_transition(from, to);
}

// Writes one cell at the cursor, which stands at (row, column).
void put_cell(Output& out, Renderer& r, uint16_t row, uint16_t column, uint16_t value,
              TerminalSize terminal) {
  const auto attribute = static_cast<uint8_t>(value >> 8);
  const bool last_column = column + 1u >= terminal.columns;
  // Autowrap off only for this present: the terminal must not scroll.
  if (last_column && !r.autowrap_off && r.caps.autowrap_switch) {
    out.put(AUTOWRAP_OFF);
    r.autowrap_off = true;
  }
  out.put(colour_change(r, r.attribute, attribute).view());
  r.attribute = attribute;
  out.put(r.glyphs->glyph(static_cast<uint8_t>(value)));
  r.shadow[shadow_index(row, column)] = value;
  r.cursor_column = static_cast<uint16_t>(column + 1);
  // A terminal's idea of the cursor after its last column varies.
  if (last_column) r.cursor_known = false;
}

void put_default_colours(Output& out, Renderer& r) {
  out.put(colour_change(r, r.attribute, DEFAULT_ATTRIBUTE).view());
  r.attribute = DEFAULT_ATTRIBUTE;
}

// What rewriting the unchanged cells from the cursor up to `column` costs,
// or `limit` when it is no cheaper than that.
unsigned gap_cost(const Renderer& r, uint16_t row, uint16_t column, unsigned limit) {
  unsigned cost = 0;
  uint8_t attribute = r.attribute;
  for (uint16_t c = r.cursor_column; c < column && cost < limit; ++c) {
    const uint16_t value = r.shadow[shadow_index(row, c)];
    const auto a = static_cast<uint8_t>(value >> 8);
    cost += colour_change(r, attribute, a).length;
    cost += r.glyphs->lengths[static_cast<uint8_t>(value)];
    attribute = a;
  }
  return std::min(cost, limit);
}

// Brings the cursor to (row, column): by a move, or, when cheaper, by
// writing again the unchanged cells in between.
void reach(Output& out, Renderer& r, uint16_t row, uint16_t column, TerminalSize terminal) {
  if (r.cursor_known && r.cursor_row == row && r.cursor_column == column) return;
  if (r.cursor_known && r.cursor_row == row && r.cursor_column < column) {
    const unsigned move = plan_move(r, row, column).cost;
    if (gap_cost(r, row, column, move) < move) {
      while (r.cursor_column < column) {
        const uint16_t c = r.cursor_column;
        put_cell(out, r, row, c, r.shadow[shadow_index(row, c)], terminal);
      }
      return;
    }
  }
  put_move(out, r, row, column);
}

// Whether the cells from `column` to the view's right edge are all blanks in
// the default colours, with enough of them to draw that one erase is cheaper.
bool erase_pays(const Renderer& r, const ScreenView& screen, uint16_t row, uint16_t column,
                uint16_t columns) {
  unsigned changed = 0;
  for (uint16_t c = column; c < columns; ++c) {
    if (shadow_value(r, screen, row, c) != BLANK_CELL) return false;
    if (r.shadow[shadow_index(row, c)] != BLANK_CELL) ++changed;
  }
  return changed >= ERASE_MIN_CELLS;
}

// Erases from (row, column) to the terminal's right edge in the default
// colours (an erase fills with the colours in force).
void erase_to_row_end(Output& out, Renderer& r, uint16_t row, uint16_t column, uint16_t columns,
                      TerminalSize terminal) {
  reach(out, r, row, column, terminal);
  put_default_colours(out, r);
  out.put(r.caps.erase_line.view());
  for (uint16_t c = column; c < columns; ++c) r.shadow[shadow_index(row, c)] = BLANK_CELL;
}

// `erase_beyond`: the terminal is wider than the screen and may show
// something right of it.
void draw_row(Output& out, Renderer& r, const ScreenView& screen, uint16_t row,
              uint16_t columns, TerminalSize terminal, bool erase_beyond) {
  for (uint16_t column = 0; column < columns; ++column) {
    const uint16_t value = shadow_value(r, screen, row, column);
    if (r.shadow[shadow_index(row, column)] == value) continue;
    // A write there would scroll the terminal: the cell is left as it is.
    if (r.caps.last_cell_scrolls && row + 1u >= terminal.rows && column + 1u >= terminal.columns) {
      r.shadow[shadow_index(row, column)] = value;
      continue;
    }
    if (value == BLANK_CELL && erase_pays(r, screen, row, column, columns)) {
      erase_to_row_end(out, r, row, column, columns, terminal);
      return;
    }
    reach(out, r, row, column, terminal);
    put_cell(out, r, row, column, value, terminal);
  }
  if (erase_beyond) erase_to_row_end(out, r, row, columns, columns, terminal);
}

// Default colours (a clear fills with the colours in force), home, clear
// to the end: 3 + 3 + 3 bytes in the ANSI set.
void write_start(Output& out, Renderer& r) {
  if (r.caps.colours > 0) out.put("\x1b[m");
  put_cup(out, r.caps, 0, 0);
  out.put(r.caps.erase_below.view());
  std::fill(r.shadow.begin(), r.shadow.end(), BLANK_CELL);
  r.shadow_beyond = BLANK_CELL;
  r.attribute = DEFAULT_ATTRIBUTE;
  r.cursor_known = true;
  r.cursor_row = 0;
  r.cursor_column = 0;
  r.full_redraw = false;
}

uint16_t clip(uint16_t a, uint16_t b, uint16_t limit) { return std::min({a, b, limit}); }

// Nothing to draw: the same cells, cursor and sizes as the last present.
bool unchanged(const Renderer& r, const ScreenView& screen, bool resized) {
  const size_t bytes = 2u * size_t{screen.columns} * screen.rows;
  return !r.full_redraw && !resized && r.last_cells.size() == bytes &&
         r.last_cursor_row == screen.cursor_row && r.last_cursor_column == screen.cursor_column &&
         std::equal(r.last_cells.begin(), r.last_cells.end(), screen.cells);
}

void remember(Renderer& r, const ScreenView& screen) {
  r.last_cells.assign(screen.cells, screen.cells + 2u * size_t{screen.columns} * screen.rows);
  r.last_cursor_row = screen.cursor_row;
  r.last_cursor_column = screen.cursor_column;
}

RenderResult finish_output(Renderer& r, Output& out) {
  if (r.autowrap_off) {
    out.put(AUTOWRAP_ON);
    r.autowrap_off = false;
  }
  if (out.overflow) {
    // What was built is incomplete and the shadow no longer matches the
    // terminal: send nothing and start over next time.
    r.full_redraw = true;
    return {0, RenderStatus::BUFFER_TOO_SMALL};
  }
  return {out.length, RenderStatus::OK};
}

}  // namespace

Renderer make_renderer(const GlyphTable& glyphs, const TerminalCapabilities& caps) {
  Renderer r;
  r.glyphs = &glyphs;
  r.caps = caps;
  r.shadow_beyond = BLANK_CELL;
  return r;
}

size_t renderer_output_capacity(uint16_t columns, uint16_t rows,
                                const TerminalCapabilities& caps) {
  const size_t clipped_rows = std::min(rows, RENDER_MAX_ROWS);
  const size_t cells = size_t{std::min(columns, RENDER_MAX_COLUMNS)} * clipped_rows;
  const size_t move = caps.ansi_moves ? MAX_MOVE_BYTES : MAX_OTHER_MOVE_BYTES;
  const size_t erase_bytes =
      std::max<size_t>({ERASE_BYTES, caps.erase_line.length, caps.erase_below.length});
  const size_t start = std::max(START_BYTES, MAX_SGR_BYTES + move + erase_bytes);
  // Each cell, an erase a row and one below, the autowrap switch, the end.
  const size_t erase = move + MAX_SGR_BYTES + erase_bytes;
  return start + cells * (move + MAX_SGR_BYTES + MAX_GLYPH_BYTES) + (clipped_rows + 1) * erase +
         AUTOWRAP_OFF.size() + AUTOWRAP_ON.size() + move + TERMINAL_RESTORE_SEQUENCE.size();
}

size_t renderer_output_capacity(uint16_t columns, uint16_t rows) {
  return renderer_output_capacity(columns, rows, ansi_capabilities());
}

std::string_view terminal_restore_sequence(const TerminalCapabilities& caps) {
  // Each part where the terminal has it: SGR 0, autowrap on, cursor shown.
  static constexpr std::string_view PARTS[] = {
      "", "\x1b[?25h", "\x1b[?7h", "\x1b[?7h\x1b[?25h",
      "\x1b[m", "\x1b[m\x1b[?25h", "\x1b[m\x1b[?7h", TERMINAL_RESTORE_SEQUENCE};
  return PARTS[(caps.colours > 0 ? 4 : 0) | (caps.autowrap_switch ? 2 : 0) |
               (caps.cursor_visibility ? 1 : 0)];
}

RenderResult renderer_start(Renderer& r, std::span<char> out) {
  Output o{out};
  if (out.size() < START_BYTES) return {0, RenderStatus::BUFFER_TOO_SMALL};
  write_start(o, r);
  return finish_output(r, o);
}

void renderer_request_full_redraw(Renderer& r) { r.full_redraw = true; }

RenderResult renderer_present(Renderer& r, const ScreenView& screen, TerminalSize terminal,
                                 std::span<char> out) {
  const uint16_t columns = clip(screen.columns, terminal.columns, RENDER_MAX_COLUMNS);
  const uint16_t rows = clip(screen.rows, terminal.rows, RENDER_MAX_ROWS);
  if (out.size() < renderer_output_capacity(columns, rows, r.caps)) {
    return {0, RenderStatus::BUFFER_TOO_SMALL};
  }
  // Cells drawn for another size may have moved or gone: repaint.
  const bool resized = terminal != r.terminal || screen.columns != r.screen_columns ||
                       screen.rows != r.screen_rows;
  if (r.geometry_known && unchanged(r, screen, resized)) return {0, RenderStatus::OK};
  if (r.geometry_known && resized) r.full_redraw = true;
  r.geometry_known = true;
  r.terminal = terminal;
  r.screen_columns = screen.columns;
  r.screen_rows = screen.rows;
  Output o{out};
  if (columns == 0 || rows == 0) return finish_output(r, o);
  const ScreenWindow view =
      follow_cursor({.top = r.top, .left = r.left}, screen, columns, rows);
  r.top = view.top;
  r.left = view.left;
  const bool repaint = r.full_redraw;
  // Rows of a screen sized for the terminal, not the largest one.
  if (r.shadow.size() < shadow_index(rows, 0)) r.shadow.resize(shadow_index(rows, 0), r.shadow_beyond);
  if (repaint) {
    // The terminal may show anything: every cell is drawn over it.
    std::fill(r.shadow.begin(), r.shadow.end(), SHADOW_UNKNOWN);
    r.shadow_beyond = SHADOW_UNKNOWN;
    r.cursor_known = false;
    r.full_redraw = false;
  }
  remember(r, screen);
  const bool erase_beyond = repaint && terminal.columns > columns;
  for (uint16_t row = 0; row < rows; ++row) {
    draw_row(o, r, screen, row, columns, terminal, erase_beyond);
  }
  if (repaint && terminal.rows > rows) {
    reach(o, r, rows, 0, terminal);
    put_default_colours(o, r);
    o.put(r.caps.erase_below.view());
  }
  const auto cursor_row = static_cast<uint16_t>(screen.shown_cursor_row() - r.top);
  const auto cursor_column = static_cast<uint16_t>(screen.shown_cursor_column() - r.left);
  if (!r.cursor_known || r.cursor_row != cursor_row || r.cursor_column != cursor_column) {
    put_move(o, r, cursor_row, cursor_column);
  }
  return finish_output(r, o);
}

RenderResult renderer_finish(Renderer& r, const ScreenView& screen, TerminalSize terminal,
                             std::span<char> out) {
  RenderResult result = renderer_present(r, screen, terminal, out);
  if (result.status != RenderStatus::OK) return result;
  Output o{out.subspan(result.length)};
  put_default_colours(o, r);
  if (o.overflow) return {0, RenderStatus::BUFFER_TOO_SMALL};
  result.length += o.length;
  r.full_redraw = true;
  return result;
}
