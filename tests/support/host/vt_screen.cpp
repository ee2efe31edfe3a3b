/*
 * Feeds each byte to two libvterm instances in turn and turns their callbacks into the fields and
 * faults of a VtScreen. The checker goes first: its parser callbacks judge what was sent, against
 * the terminal's state from before that byte. The terminal then takes the byte, and its screen
 * callbacks record bells, scrolls, cursor visibility and writes into the last column. The two
 * sides meet in `reading`, which holds the progress of the current byte, sequence and UTF-8
 * character. Cursor and pen are copied out once a feed ends, so callbacks that need the cursor
 * earlier ask libvterm.
 */
#include "host_testing/vt_screen.h"

#include <vterm.h>

#include <algorithm>
#include <cstdio>

namespace {

// The user pointer is the one attach registered, so it must stay the address of a living VtScreen.
VtScreen& screen_of(void* user) { return *static_cast<VtScreen*>(user); }

VTermState* state_of(const VtScreen& s) { return vterm_obtain_state(s.terminal); }

void fault(VtScreen& s, const std::string& what) { s.faults.push_back(what); }

// Two digits and an h, as 1Bh; check_utf8 cuts the h off again to write U+0085.
std::string hex(unsigned b) {
  char text[8];
  std::snprintf(text, sizeof text, "%02Xh", b);
  return text;
}

VTermPos cursor_of(const VtScreen& s) {
  VTermPos pos{};
  vterm_state_get_cursorpos(state_of(s), &pos);
  return pos;
}

// libvterm's colour as the SGR number that selects it; 0 for one that no
// SGR number the host may send selects (256 colours, RGB).
uint8_t sgr_of(const VTermColor& colour, bool background) {
  // The default is a flag beside the colour's value, so it is tested before the value is read as
  // an index.
  if (background ? VTERM_COLOR_IS_DEFAULT_BG(&colour) : VTERM_COLOR_IS_DEFAULT_FG(&colour))
    return background ? 49 : 39;
  if (!VTERM_COLOR_IS_INDEXED(&colour) || colour.indexed.idx > 15) return 0;
  // The bright colours are indexes 8 to 15, hence the minus 8: foreground index 9 gives 82 + 9 =
  // 91, background index 12 gives 92 + 12 = 104.
  const int base = colour.indexed.idx < 8 ? (background ? 40 : 30) : (background ? 100 - 8 : 90 - 8);
  return static_cast<uint8_t>(base + colour.indexed.idx);
}

// The cursor is about to be used relative to where it is.
void relative_use(VtScreen& s, const char* what) {
  // The mark is left standing, so each further relative use is a fault of its own until CUP clears
  // it in on_csi.
  if (s.strict_last_column && s.cursor_uncertain) {
    fault(s, std::string(what) + " after a write into the last column, before CUP");
  }
}

// A character about to be drawn at the cursor.
void drawn(VtScreen& s) {
  relative_use(s, "text");
  if (s.columns == 0 || s.rows == 0) fault(s, "text on a screen of no cells");
}

// Something libvterm reported; bytes before it that nothing took are a fault.
void claimed(VtScreen& s, bool sequence, const char* what, unsigned control = 0x100) {
  // Bytes of a sequence in progress are counted in `unclaimed` until its last byte reports it. For
  // a sequence they are therefore its own bytes and the count is dropped. Text and C0 controls are
  // complete in one byte, so a count above 0 belongs to something cut short: ESC [ 3 followed by
  // LF reports 3 bytes before C0 0Ah.
  VtScreen::Reading& r = s.reading;
  r.claimed = true;
  if (r.utf8_left == 0 && (sequence || r.unclaimed == 0)) {
    r.unclaimed = 0;
    return;
  }
  const std::string before = std::string(what) + (control < 0x100 ? " " + hex(control) : "");
  if (r.utf8_left > 0) {
    fault(s, "unfinished UTF-8 before " + before);
    r.utf8_left = 0;
  }
  if (!sequence && r.unclaimed > 0) {
    fault(s, std::to_string(r.unclaimed) + " byte(s) no sequence took, before " + before);
  }
  r.unclaimed = 0;
}

// One byte of text: libvterm drops a broken sequence or shows U+FFFD, so the
// bytes are checked here.
void check_utf8(VtScreen& s, uint8_t b) {
  VtScreen::Reading& r = s.reading;
  // A byte that does not continue the character ends it with a fault, then falls through to be
  // judged as the start of a new one.
  if (r.utf8_left > 0) {
    if ((b & 0xC0) != 0x80) {
      fault(s, "unfinished UTF-8 before " + hex(b));
      r.utf8_left = 0;
    } else {
      // Each continuation byte adds six bits: E2 82 AC starts with value 2, becomes 82h and ends
      // as 20ACh.
      r.utf8_value = (r.utf8_value << 6) | (b & 0x3Fu);
      if (--r.utf8_left > 0) return;
      // The minimum for the length catches overlong forms: E0 80 80 decodes to 0, below the 800h
      // that three bytes must reach. Surrogates and values past 10FFFFh are refused as well.
      if (r.utf8_value < r.utf8_min || r.utf8_value > 0x10FFFF ||
          (r.utf8_value >= 0xD800 && r.utf8_value <= 0xDFFF)) {
        fault(s, "invalid UTF-8 sequence");
      } else if (r.utf8_value >= 0x80 && r.utf8_value <= 0x9F) {
        fault(s, "C1 control U+00" + hex(unsigned(r.utf8_value)).substr(0, 2));
      } else {
        drawn(s);
      }
      return;
    }
  }
  if (b >= 0x20 && b < 0x7F) {
    // One call for each finished character, so a multi-byte one is checked against the last-column
    // rule once, not once a byte.
    drawn(s);
  } else if (b >= 0xC2 && b <= 0xF4) {
    // C0h and C1h could only start overlong forms and F5h upward only values past 10FFFFh, so the
    // lead range leaves them out.
    r.utf8_left = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    r.utf8_min = r.utf8_left == 3 ? 0x10000 : r.utf8_left == 2 ? 0x800 : 0x80;
    r.utf8_value = b & (r.utf8_left == 3 ? 0x07u : r.utf8_left == 2 ? 0x0Fu : 0x1Fu);
  } else {
    fault(s, "invalid UTF-8 byte " + hex(b));
  }
}

// The checker's parser callbacks: every sequence libvterm reads arrives here.

int on_text(const char* bytes, size_t length, void* user) {
  VtScreen& s = screen_of(user);
  // In the middle of a character the next text byte is expected, so claimed, which would call the
  // character unfinished, is skipped and the two flags are set directly.
  if (s.reading.utf8_left == 0) claimed(s, false, "text");
  s.reading.claimed = true;
  s.reading.text = true;
  for (size_t i = 0; i < length; ++i) check_utf8(s, static_cast<uint8_t>(bytes[i]));
  return static_cast<int>(length);
}

int on_control(unsigned char control, void* user) {
  VtScreen& s = screen_of(user);
  claimed(s, false, "C0", control);
  switch (control) {
    case 0x07: break;
    case 0x08: relative_use(s, "BS"); break;
    // CR counts as relative because a terminal that has already wrapped would return to the start
    // of the next row instead.
    case 0x0D: relative_use(s, "CR"); break;
    case 0x0A: relative_use(s, "LF"); break;
    default: fault(s, "C0 control " + hex(control)); break;
  }
  return 1;
}

int on_escape(const char* bytes, size_t length, void* user) {
  VtScreen& s = screen_of(user);
  claimed(s, true, "ESC");
  fault(s, "unknown ESC " + std::string(bytes, length));
  return 1;
}

int on_string(const char* kind, VtScreen& s) {
  claimed(s, true, kind);
  fault(s, std::string(kind) + " string");
  return 1;
}

int on_osc(const char*, size_t, void* user) { return on_string("OSC", screen_of(user)); }
int on_dcs(const char*, size_t, void* user) { return on_string("DCS", screen_of(user)); }

// libvterm's argument macros mix a long with an unsigned int, which on a
// 32-bit long changes its sign: the same steps on the argument's bits as
// unsigned.
unsigned long argument_bits(long a) { return static_cast<unsigned long>(a); }
// Set when a sub-parameter follows, as in 38:5:1.
bool has_more(long a) { return (argument_bits(a) & CSI_ARG_FLAG_MORE) != 0; }
long argument_value(long a) { return static_cast<long>(argument_bits(a) & CSI_ARG_MASK); }
bool is_missing(long a) { return argument_value(a) == static_cast<long>(CSI_ARG_MISSING); }

// The parameter at i: 0 when missing.
long argument(const long args[], int count, int i) {
  // With this, CSI m reads as SGR 0, whether its parameter is absent or marked missing.
  if (i >= count || is_missing(args[i])) return 0;
  return argument_value(args[i]);
}

// A count or a position: missing or 0 means 1.
long count_argument(const long args[], int count, int i) {
  // CSI ;5H therefore means row 1, column 5.
  const long value = argument(args, count, i);
  return value > 0 ? value : 1;
}

// Takes a zero-based target and only reports; the terminal does the moving and clamping. With the
// cursor in row 2, CSI 5 A aims at row -3 and is a fault.
void move_to(VtScreen& s, long row, long column) {
  if (row < 0 || row >= s.rows || column < 0 || column >= s.columns) {
    fault(s, "move outside the screen to row " + std::to_string(row) + " column " +
                 std::to_string(column));
  }
}

std::string csi_text(const char* leader, const long args[], int count, const char* intermed,
                     char command) {
  std::string text = leader != nullptr ? leader : "";
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ';';
    // A missing parameter leaves its place empty, so CSI ;5H is shown as ;5H.
    if (!is_missing(args[i])) text += std::to_string(argument_value(args[i]));
  }
  if (intermed != nullptr) text += intermed;
  return text + command;
}

void select_graphic_rendition(VtScreen& s, const long args[], int count) {
  // Each parameter is judged alone, so 38;5;1 gives three faults, for 38, 5 and 1.
  for (int i = 0; i < count; ++i) {
    const long v = argument(args, count, i);
    if (has_more(args[i])) {
      fault(s, "SGR with sub-parameters");
    } else if (!(v == 0 || (v >= 30 && v <= 37) || v == 39 || (v >= 90 && v <= 97) ||
                 (v >= 40 && v <= 47) || v == 49 || (v >= 100 && v <= 107))) {
      fault(s, "unsupported SGR " + std::to_string(v));
    }
  }
}

int on_csi(const char* leader, const long args[], int count, const char* intermed, char command,
           void* user) {
  VtScreen& s = screen_of(user);
  claimed(s, true, "CSI");
  const auto text = [&] { return csi_text(leader, args, count, intermed, command); };
  const bool plain = (leader == nullptr || *leader == 0) && (intermed == nullptr || *intermed == 0);
  if (!plain) {
    // Exactly one parameter is accepted: ?7;25h is a fault although both modes are known.
    const bool mode = leader != nullptr && std::string_view(leader) == "?" &&
                      (intermed == nullptr || *intermed == 0) && count == 1 &&
                      (command == 'h' || command == 'l') &&
                      (argument(args, count, 0) == 7 || argument(args, count, 0) == 25);
    if (!mode) {
      fault(s, "unknown CSI " + text());
    } else if (argument(args, count, 0) == 7) {
      // Autowrap is taken from the sequence because libvterm has no property that reports it;
      // cursor visibility comes through on_termprop.
      s.autowrap = command == 'h';
    }
    return 1;
  }
  // libvterm has not yet taken this sequence's last byte: its cursor is the
  // one the sequence starts from.
  const VTermPos at = cursor_of(s);
  // A distance for A to D, a one-based position for G, d, H and f, which is why those subtract 1.
  const long n = count_argument(args, count, 0);
  switch (command) {
    case 'A': relative_use(s, "CUU"); move_to(s, at.row - n, at.col); break;
    case 'B': relative_use(s, "CUD"); move_to(s, at.row + n, at.col); break;
    case 'C': relative_use(s, "CUF"); move_to(s, at.row, at.col + n); break;
    case 'D': relative_use(s, "CUB"); move_to(s, at.row, at.col - n); break;
    // CHA and VPA each keep the other coordinate from the current cursor, so they count as
    // relative.
    case 'G': relative_use(s, "CHA"); move_to(s, at.row, n - 1); break;
    case 'd': relative_use(s, "VPA"); move_to(s, n - 1, at.col); break;
    case 'H':
    case 'f':
      move_to(s, n - 1, count_argument(args, count, 1) - 1);
      // Both coordinates are now given, so where the cursor stood no longer matters.
      s.cursor_uncertain = false;
      break;
    case 'J':
    case 'K':
      if (count > 1 || argument(args, count, 0) > 2) fault(s, "unknown erase CSI " + text());
      break;
    case 'm': select_graphic_rendition(s, args, count); break;
    default: fault(s, "unknown CSI " + text()); break;
  }
  return 1;
}

// Filled by position in libvterm's field order: text, control, escape, CSI, OSC, DCS, resize.
const VTermParserCallbacks CHECKER_CALLBACKS = {
    on_text, on_control, on_escape, on_csi, on_osc, on_dcs, nullptr};

// The terminal's screen callbacks and its fallbacks for what it does not know.

int on_damage(VTermRect rect, void* user) {
  VtScreen& s = screen_of(user);
  // A character written into the last column.
  if (s.reading.text && rect.start_col == s.columns - 1 && rect.end_col == s.columns &&
      rect.end_row - rect.start_row == 1) {
    // Set after the checker has judged the same character, so the character that fills the last
    // column is not itself a fault; the next relative use is.
    s.cursor_uncertain = true;
  }
  return 1;
}

int on_termprop(VTermProp prop, VTermValue* value, void* user) {
  if (prop == VTERM_PROP_CURSORVISIBLE) screen_of(user).cursor_visible = value->boolean != 0;
  return 1;
}

int on_bell(void* user) {
  ++screen_of(user).bells;
  return 1;
}

int on_push_line(int, const VTermScreenCell*, void* user) {
  VtScreen& s = screen_of(user);
  // Shrinking the terminal can also push rows off the top, and those are not the program's
  // scrolling.
  if (!s.reading.resizing) ++s.scrolls;
  return 1;
}

const VTermScreenCallbacks SCREEN_CALLBACKS = {
    on_damage, nullptr, nullptr, on_termprop, on_bell, nullptr, on_push_line, nullptr};

// This and the other fallbacks add to the checker's reports, so one unknown sequence can leave two
// faults.
int unknown_control(unsigned char control, void* user) {
  fault(screen_of(user), "libvterm: unknown control " + hex(control));
  return 1;
}

int unknown_csi(const char* leader, const long args[], int count, const char* intermed,
                char command, void* user) {
  fault(screen_of(user), "libvterm: unknown CSI " + csi_text(leader, args, count, intermed, command));
  return 1;
}

int unknown_osc(const char*, size_t, void* user) {
  fault(screen_of(user), "libvterm: unknown OSC");
  return 1;
}

int unknown_dcs(const char*, size_t, void* user) {
  fault(screen_of(user), "libvterm: unknown DCS");
  return 1;
}

const VTermParserCallbacks FALLBACKS = {
    nullptr, unknown_control, nullptr, unknown_csi, unknown_osc, unknown_dcs, nullptr};

void read_back(VtScreen& s) {
  const VTermPos pos = cursor_of(s);
  s.cursor_row = pos.row;
  s.cursor_column = pos.col;
  VTermValue value;
  vterm_state_get_penattr(state_of(s), VTERM_ATTR_FOREGROUND, &value);
  s.foreground = sgr_of(value.color, false);
  vterm_state_get_penattr(state_of(s), VTERM_ATTR_BACKGROUND, &value);
  s.background = sgr_of(value.color, true);
}

// The callbacks of both instances act on `s`.
void attach(VtScreen& s) {
  // libvterm keeps these pointers, so the callback tables have static lifetime and attach must run
  // again whenever the terminals change owner.
  VTermScreen* screen = vterm_obtain_screen(s.terminal);
  vterm_screen_set_callbacks(screen, &SCREEN_CALLBACKS, &s);
  vterm_screen_set_unrecognised_fallbacks(screen, &FALLBACKS, &s);
  vterm_parser_set_callbacks(s.checker, &CHECKER_CALLBACKS, &s);
}

void free_terminals(VtScreen& s) {
  // Both are null in a screen that has been moved from. The pointers are not cleared here, so the
  // caller must replace them or be ending.
  if (s.checker != nullptr) vterm_free(s.checker);
  if (s.terminal != nullptr) vterm_free(s.terminal);
}

}  // namespace

VtScreen::VtScreen(int columns_, int rows_) : columns(columns_), rows(rows_) {
  // libvterm needs a cell; a terminal of none is one that shows nothing.
  terminal = vterm_new(std::max(rows, 1), std::max(columns, 1));
  // In UTF-8 mode the bytes 80h to 9Fh reach on_text as text instead of being read as C1 controls.
  vterm_set_utf8(terminal, 1);
  checker = vterm_new(std::max(rows, 1), std::max(columns, 1));
  vterm_set_utf8(checker, 1);
  // Attached before the reset, so that properties reported during it reach this object.
  attach(*this);
  vterm_screen_reset(vterm_obtain_screen(terminal), 1);
  read_back(*this);
}

VtScreen::~VtScreen() { free_terminals(*this); }

VtScreen& VtScreen::operator=(VtScreen&& other) noexcept {
  // Without this test, self-assignment would free the terminals it is about to keep.
  if (this == &other) return *this;
  free_terminals(*this);
  columns = other.columns;
  rows = other.rows;
  cursor_row = other.cursor_row;
  cursor_column = other.cursor_column;
  cursor_visible = other.cursor_visible;
  foreground = other.foreground;
  background = other.background;
  autowrap = other.autowrap;
  bells = other.bells;
  scrolls = other.scrolls;
  faults = std::move(other.faults);
  strict_last_column = other.strict_last_column;
  lf_returns = other.lf_returns;
  cursor_uncertain = other.cursor_uncertain;
  // Must travel with the parsers: they may be in the middle of a sequence or character that
  // `reading` is counting.
  reading = other.reading;
  terminal = other.terminal;
  checker = other.checker;
  other.terminal = nullptr;
  other.checker = nullptr;
  // The callbacks still point at `other`, which may be about to be destroyed.
  attach(*this);
  return *this;
}

VtCell VtScreen::cell(int row, int column) const {
  VTermScreenCell c{};
  vterm_screen_get_cell(vterm_obtain_screen(terminal), VTermPos{row, column}, &c);
  // A cell never written or erased holds no character: a blank, whose
  // foreground nothing shows.
  if (c.chars[0] == 0) return VtCell{U' ', 39, sgr_of(c.bg, true)};
  // Only the base character is kept; combining marks in the later entries are left out.
  return VtCell{static_cast<char32_t>(c.chars[0]), sgr_of(c.fg, false), sgr_of(c.bg, true)};
}

std::string VtScreen::row_text(int row) const {
  std::string s;
  for (int c = 0; c < columns; ++c) append_utf8(s, cell(row, c).glyph);
  return s;
}

// Trimming by bytes cannot split a character, since 20h never occurs inside a multi-byte UTF-8
// sequence.
std::string VtScreen::row_trimmed(int row) const {
  std::string s = row_text(row);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void VtScreen::resize(int new_columns, int new_rows) {
  // Has to cover the size change itself, during which on_push_line may be called.
  reading.resizing = true;
  vterm_set_size(terminal, std::max(new_rows, 1), std::max(new_columns, 1));
  vterm_set_size(checker, std::max(new_rows, 1), std::max(new_columns, 1));
  reading.resizing = false;
  // The sizes asked for are kept even when 0, although libvterm was given at least 1, so that
  // drawn and move_to can report use of cells that do not exist.
  columns = new_columns;
  rows = new_rows;
  read_back(*this);
}

void VtScreen::feed(std::string_view bytes) {
  // A changed lf_returns takes effect at the next feed. The switch enters the terminal's byte
  // stream, so change it only between whole sequences.
  if (lf_returns != reading.lf_returns_set) {
    // LNM, for the terminal alone: the checker would take it for the
    // program's own.
    vterm_input_write(terminal, lf_returns ? "\x1b[20h" : "\x1b[20l", 5);
    reading.lf_returns_set = lf_returns;
  }
  for (char byte : bytes) {
    // A new ESC makes the parser drop the old sequence silently. In ESC [ 3 ESC [ m the first
    // three bytes are reported here; left in the count, they would pass as part of the second
    // sequence.
    if (byte == '\x1b' && reading.unclaimed > 0) {
      fault(*this, std::to_string(reading.unclaimed) + " byte(s) no sequence took, before ESC");
      reading.unclaimed = 0;
    }
    // Both flags describe one byte; `text` must last until the terminal has taken it, because
    // on_damage reads it.
    reading.claimed = false;
    reading.text = false;
    // One byte at a time, the checker first: when it reports a sequence,
    // the terminal has taken every byte before that sequence's last.
    vterm_input_write(checker, &byte, 1);
    // For ESC [ 3 1 m the count goes 1, 2, 3, 4, and the m makes claimed set it back to 0.
    if (!reading.claimed) ++reading.unclaimed;
    vterm_input_write(terminal, &byte, 1);
  }
  read_back(*this);
}

void VtScreen::finish() {
  if (reading.unclaimed > 0) {
    fault(*this, std::to_string(reading.unclaimed) + " byte(s) no sequence took, at the end");
    reading.unclaimed = 0;
  }
  // The bytes of a partial character were claimed as text, so the count above does not include
  // them. Clearing both keeps a second call from repeating the faults.
  if (reading.utf8_left > 0) {
    fault(*this, "a UTF-8 character cut off at the end");
    reading.utf8_left = 0;
  }
}

// U+2500 becomes E2 94 80. The value is not checked, so a surrogate would be encoded like any
// other.
void VtScreen::append_utf8(std::string& s, char32_t c) {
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
