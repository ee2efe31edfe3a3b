#pragma once
// A small terminal model for tests: feed it the bytes a program sends to a
// terminal, then read back the cells, the cursor, the modes, and a list of
// everything it did not expect (`faults`). It knows the sequences the host
// sends and no more, so an unexpected one shows up as a fault instead of
// being skipped:
//   C0: BEL, BS, CR, LF (LF at the bottom row scrolls); ESC.
//   CSI A B C D (relative moves), G (column), d (row), H f (position),
//   J K (erase, 0 1 2), m (SGR 0, 30-37, 39, 40-47, 49, 90-97, 100-107),
//   ? 7 h/l (autowrap), ? 25 h/l (cursor shown).
//   UTF-8 text; a C1 control (U+0080-U+009F) or invalid UTF-8 is a fault.
// After a character lands in the last column the model holds the cursor
// position uncertain, as real terminals disagree about it: with
// `strict_last_column` on, any use of the cursor before an absolute
// position (CSI H) is a fault. A move aimed outside the screen is a fault
// too (a terminal would clamp it, hiding a drawing outside its size).
// `lf_returns` makes LF return to column 0 as well, as a terminal does with
// output processing (ONLCR) on.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

struct VtCell {
  char32_t glyph = U' ';
  uint8_t foreground = 39;  // SGR number; 39 the default
  uint8_t background = 49;  // SGR number; 49 the default

  friend bool operator==(const VtCell&, const VtCell&) = default;
};

struct VtScreen {
  int columns = 80;
  int rows = 25;
  std::vector<VtCell> cells;
  int cursor_row = 0;
  int cursor_column = 0;
  bool autowrap = true;
  bool cursor_visible = true;
  bool strict_last_column = true;
  bool lf_returns = false;
  bool cursor_uncertain = false;
  bool wrap_pending = false;  // autowrap on: the last column was written
  uint8_t foreground = 39;
  uint8_t background = 49;
  int bells = 0;
  int scrolls = 0;
  std::vector<std::string> faults;

  VtScreen(int columns_, int rows_)
      : columns(columns_), rows(rows_), cells(size_t(columns_) * size_t(rows_)) {}

  const VtCell& cell(int row, int column) const { return cells[index(row, column)]; }

  // The row's glyphs in UTF-8, trailing blanks kept.
  std::string row_text(int row) const {
    std::string s;
    for (int c = 0; c < columns; ++c) append_utf8(s, cell(row, c).glyph);
    return s;
  }

  // The row's glyphs in UTF-8, trailing spaces trimmed.
  std::string row_trimmed(int row) const {
    std::string s = row_text(row);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }

  // A new size, as a terminal resize: cells kept where they still fit.
  void resize(int new_columns, int new_rows) {
    std::vector<VtCell> next(size_t(new_columns) * size_t(new_rows));
    for (int r = 0; r < std::min(rows, new_rows); ++r) {
      for (int c = 0; c < std::min(columns, new_columns); ++c) {
        next[size_t(r) * size_t(new_columns) + size_t(c)] = cell(r, c);
      }
    }
    cells = std::move(next);
    columns = new_columns;
    rows = new_rows;
    cursor_row = std::min(cursor_row, rows - 1);
    cursor_column = std::min(cursor_column, columns - 1);
    wrap_pending = false;
  }

  void feed(std::string_view bytes) {
    for (char ch : bytes) feed_byte(static_cast<uint8_t>(ch));
  }

  static void append_utf8(std::string& s, char32_t c) {
    if (c < 0x80) {
      s += static_cast<char>(c);
    } else if (c < 0x800) {
      s += static_cast<char>(0xC0 | (c >> 6));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      s += static_cast<char>(0xE0 | (c >> 12));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (c >> 18));
      s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

 private:
  enum class State { GROUND, UTF8, ESCAPE, CSI };
  State state = State::GROUND;
  char32_t utf8_value = 0;
  int utf8_left = 0;
  char32_t utf8_min = 0;
  std::string sequence;  // the bytes of the CSI after ESC [

  size_t index(int row, int column) const { return size_t(row) * size_t(columns) + size_t(column); }

  void fault(const std::string& what) { faults.push_back(what); }

  static std::string hex(unsigned b) {
    char text[8];
    std::snprintf(text, sizeof text, "%02Xh", b);
    return text;
  }

  // The cursor is about to be used relative to where it is.
  void relative_use(const char* what) {
    if (strict_last_column && cursor_uncertain) {
      fault(std::string(what) + " after a write into the last column, before CUP");
    }
  }

  void feed_byte(uint8_t b) {
    switch (state) {
      case State::GROUND: ground(b); break;
      case State::UTF8: utf8(b); break;
      case State::ESCAPE: escape(b); break;
      case State::CSI: csi(b); break;
    }
  }

  void ground(uint8_t b) {
    if (b == 0x1B) {
      state = State::ESCAPE;
    } else if (b < 0x20) {
      control(b);
    } else if (b < 0x7F) {
      print(b);
    } else if (b == 0x7F) {
      fault("DEL byte");
    } else if (b >= 0xC2 && b <= 0xF4) {
      utf8_left = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
      utf8_min = utf8_left == 3 ? 0x10000 : utf8_left == 2 ? 0x800 : 0x80;
      utf8_value = b & (utf8_left == 3 ? 0x07u : utf8_left == 2 ? 0x0Fu : 0x1Fu);
      state = State::UTF8;
    } else {
      fault("invalid UTF-8 byte " + hex(b));
    }
  }

  void utf8(uint8_t b) {
    if ((b & 0xC0) != 0x80) {
      fault("unfinished UTF-8 before " + hex(b));
      state = State::GROUND;
      ground(b);
      return;
    }
    utf8_value = (utf8_value << 6) | (b & 0x3Fu);
    if (--utf8_left > 0) return;
    state = State::GROUND;
    if (utf8_value < utf8_min || utf8_value > 0x10FFFF ||
        (utf8_value >= 0xD800 && utf8_value <= 0xDFFF)) {
      fault("invalid UTF-8 sequence");
    } else if (utf8_value >= 0x80 && utf8_value <= 0x9F) {
      fault("C1 control U+00" + hex(unsigned(utf8_value)).substr(0, 2));
    } else {
      print(utf8_value);
    }
  }

  void escape(uint8_t b) {
    if (b == '[') {
      sequence.clear();
      state = State::CSI;
      return;
    }
    state = State::GROUND;
    fault("unknown ESC " + hex(b));
  }

  void csi(uint8_t b) {
    if (b >= 0x20 && b <= 0x3F) {
      sequence += static_cast<char>(b);
      return;
    }
    state = State::GROUND;
    if (b < 0x40 || b > 0x7E) {
      fault("byte " + hex(b) + " inside CSI " + sequence);
      if (b == 0x1B) state = State::ESCAPE;
      return;
    }
    execute_csi(static_cast<char>(b));
  }

  void control(uint8_t b) {
    switch (b) {
      case 0x07: ++bells; break;
      case 0x08:
        relative_use("BS");
        wrap_pending = false;
        if (cursor_column > 0) --cursor_column;
        break;
      case 0x0D:
        relative_use("CR");
        wrap_pending = false;
        cursor_column = 0;
        break;
      case 0x0A:
        relative_use("LF");
        wrap_pending = false;
        if (lf_returns) cursor_column = 0;
        line_feed();
        break;
      default: fault("C0 control " + hex(b)); break;
    }
  }

  void line_feed() {
    if (rows == 0) return;
    if (cursor_row + 1 < rows) {
      ++cursor_row;
      return;
    }
    ++scrolls;
    cells.erase(cells.begin(), cells.begin() + columns);
    cells.resize(size_t(columns) * size_t(rows), blank());
  }

  VtCell blank() const { return VtCell{U' ', 39, background}; }

  void print(char32_t glyph) {
    relative_use("text");
    if (columns == 0 || rows == 0) {
      fault("text on a screen of no cells");
      return;
    }
    if (wrap_pending) {
      wrap_pending = false;
      cursor_column = 0;
      line_feed();
    }
    cells[index(cursor_row, cursor_column)] = VtCell{glyph, foreground, background};
    if (cursor_column + 1 < columns) {
      ++cursor_column;
    } else {
      cursor_uncertain = true;
      wrap_pending = autowrap;
    }
  }

  // The numbers of the parameter string; missing ones are -1.
  std::vector<int> parameters(std::string_view text) const {
    std::vector<int> values;
    int value = -1;
    for (char c : text) {
      if (c >= '0' && c <= '9') {
        value = (value < 0 ? 0 : value * 10) + (c - '0');
      } else if (c == ';') {
        values.push_back(value);
        value = -1;
      }
    }
    values.push_back(value);
    return values;
  }

  static int or_default(const std::vector<int>& p, size_t i, int d) {
    return i < p.size() && p[i] > 0 ? p[i] : d;
  }

  void move_to(int row, int column) {
    if (row < 0 || row >= rows || column < 0 || column >= columns) {
      fault("move outside the screen to row " + std::to_string(row) + " column " +
            std::to_string(column));
    }
    cursor_row = std::max(0, std::min(row, rows - 1));
    cursor_column = std::max(0, std::min(column, columns - 1));
    wrap_pending = false;
  }

  void execute_csi(char final) {
    const std::string text = sequence;
    if (!text.empty() && text[0] == '?') {
      const std::vector<int> p = parameters(std::string_view(text).substr(1));
      if ((final == 'h' || final == 'l') && p.size() == 1 && (p[0] == 7 || p[0] == 25)) {
        (p[0] == 7 ? autowrap : cursor_visible) = final == 'h';
        return;
      }
      fault("unknown CSI " + text + final);
      return;
    }
    for (char c : text) {
      if (!(c >= '0' && c <= '9') && c != ';') {
        fault("unknown CSI " + text + final);
        return;
      }
    }
    const std::vector<int> p = parameters(text);
    const int n = or_default(p, 0, 1);
    switch (final) {
      case 'A': relative_use("CUU"); move_to(cursor_row - n, cursor_column); break;
      case 'B': relative_use("CUD"); move_to(cursor_row + n, cursor_column); break;
      case 'C': relative_use("CUF"); move_to(cursor_row, cursor_column + n); break;
      case 'D': relative_use("CUB"); move_to(cursor_row, cursor_column - n); break;
      case 'G': relative_use("CHA"); move_to(cursor_row, n - 1); break;
      case 'd': relative_use("VPA"); move_to(n - 1, cursor_column); break;
      case 'H':
      case 'f':
        move_to(or_default(p, 0, 1) - 1, or_default(p, 1, 1) - 1);
        cursor_uncertain = false;
        break;
      case 'J': erase_display(p[0] < 0 ? 0 : p[0]); break;
      case 'K': erase_line(p[0] < 0 ? 0 : p[0]); break;
      case 'm': select_graphic_rendition(p); break;
      default: fault("unknown CSI " + text + final); break;
    }
  }

  void erase_cells(size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) cells[i] = blank();
  }

  void erase_display(int mode) {
    const size_t here = index(cursor_row, cursor_column);
    if (mode == 0) erase_cells(here, cells.size());
    else if (mode == 1) erase_cells(0, here + 1);
    else if (mode == 2) erase_cells(0, cells.size());
    else fault("unknown ED " + std::to_string(mode));
  }

  void erase_line(int mode) {
    const size_t start = index(cursor_row, 0);
    const size_t here = index(cursor_row, cursor_column);
    if (mode == 0) erase_cells(here, start + size_t(columns));
    else if (mode == 1) erase_cells(start, here + 1);
    else if (mode == 2) erase_cells(start, start + size_t(columns));
    else fault("unknown EL " + std::to_string(mode));
  }

  void select_graphic_rendition(const std::vector<int>& p) {
    for (int v : p) {
      if (v <= 0) {
        foreground = 39;
        background = 49;
      } else if ((v >= 30 && v <= 37) || v == 39 || (v >= 90 && v <= 97)) {
        foreground = static_cast<uint8_t>(v);
      } else if ((v >= 40 && v <= 47) || v == 49 || (v >= 100 && v <= 107)) {
        background = static_cast<uint8_t>(v);
      } else {
        fault("unsupported SGR " + std::to_string(v));
      }
    }
  }
};
