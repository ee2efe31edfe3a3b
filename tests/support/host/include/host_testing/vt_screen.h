#pragma once
// The terminal the tests read a program's output through: libvterm, a
// widely used emulator, so the cells and the cursor are an independent
// terminal's reading of the bytes, not ours. Feed it the bytes a program
// sends, then read back the cells, the cursor, the modes and a list of
// everything a terminal should never have been sent (`faults`).
//
// libvterm obeys far more than the host may send, and passes over some
// faults silently, so a second libvterm instance, its parser alone, reports
// every sequence it reads and each one outside this list is a fault:
//   C0: BEL, BS, CR, LF.
//   CSI A B C D (relative moves), G (column), d (row), H f (position),
//   J K (erase, 0 1 2), m (SGR 0, 30-37, 39, 40-47, 49, 90-97, 100-107),
//   ? 7 h/l (autowrap), ? 25 h/l (cursor shown).
//   UTF-8 text.
// Three checks are kept beside libvterm, which takes these without a word:
// a C1 control (U+0080-U+009F) or invalid UTF-8 in the text (libvterm
// drops or replaces it), and a byte that no sequence took (DEL, or a
// sequence cut short by another ESC or a control inside it).
// After a character lands in the last column real terminals disagree about
// where the cursor is: with `strict_last_column` on, any use of the cursor
// before an absolute position (CSI H) is a fault. A move aimed outside the
// screen is a fault too (the terminal clamps it, hiding a drawing outside
// its size). `lf_returns` makes LF return to column 0 as well, as a terminal
// does with output processing (ONLCR) on.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;

struct VtCell {
  char32_t glyph = U' ';
  uint8_t foreground = 39;  // SGR number; 39 the default
  uint8_t background = 49;  // SGR number; 49 the default

  friend bool operator==(const VtCell&, const VtCell&) = default;
};

struct VtScreen {
  int columns = 80;
  int rows = 25;
  // Read back from the terminal after each feed.
  int cursor_row = 0;
  int cursor_column = 0;
  bool cursor_visible = true;
  uint8_t foreground = 39;  // the pen: what the next character is drawn in
  uint8_t background = 49;
  bool autowrap = true;  // as last set by CSI ? 7 h/l
  int bells = 0;
  int scrolls = 0;  // rows scrolled off the top
  std::vector<std::string> faults;

  bool strict_last_column = true;
  bool lf_returns = false;
  bool cursor_uncertain = false;

  VtScreen(int columns_, int rows_);
  ~VtScreen();
  VtScreen(const VtScreen&) = delete;
  VtScreen& operator=(const VtScreen&) = delete;
  // A fresh terminal in place of this one.
  VtScreen& operator=(VtScreen&& other) noexcept;

  VtCell cell(int row, int column) const;

  // The row's glyphs in UTF-8, trailing blanks kept.
  std::string row_text(int row) const;

  // The row's glyphs in UTF-8, trailing spaces trimmed.
  std::string row_trimmed(int row) const;

  // A new size, as a terminal resize.
  void resize(int new_columns, int new_rows);

  void feed(std::string_view bytes);

  // The end of the output: a sequence or a UTF-8 character still unfinished
  // is a fault (a write cut short), which no later byte will report.
  void finish();

  static void append_utf8(std::string& s, char32_t c);

  // What the callbacks keep; not for the tests.
  VTerm* terminal = nullptr;  // libvterm with its screen: what is shown
  VTerm* checker = nullptr;   // libvterm's parser alone: what was sent
  struct Reading {
    int unclaimed = 0;   // bytes fed since the last sequence libvterm reported
    bool claimed = false;  // the byte being fed completed something
    bool text = false;     // ... and it was text
    bool resizing = false;
    bool lf_returns_set = false;
    char32_t utf8_value = 0;
    int utf8_left = 0;
    char32_t utf8_min = 0;
  };
  Reading reading;
};
