#pragma once
#include <cstdint>
#include <string_view>

// What the terminal takes, as far as the renderer needs to know: the host
// fills it from the terminal database; the default is the ANSI set every
// terminal emulator of today takes.

// A control string of the terminal, short enough for the renderer's
// buffers; in the database's notation where it takes parameters.
inline constexpr uint8_t CAPABILITY_MAX_BYTES = 24;
struct CapabilityString {
  char bytes[CAPABILITY_MAX_BYTES] = {};
  uint8_t length = 0;

  std::string_view view() const { return {bytes, length}; }
};
// False (and `s` empty) when `text` is too long.
bool set_capability(CapabilityString& s, std::string_view text);

struct TerminalCapabilities {
  // ESC [ row ; column H and the relative moves ESC [ n A/B/C/D, with the
  // parameters left out where they are defaults. Else `cursor_address`
  // alone moves the cursor (besides CR, LF and BS).
  bool ansi_moves = true;
  bool column_address = true;  // ESC [ n G, with ansi_moves
  CapabilityString cursor_address;  // when not ansi_moves: e.g. ESC Y r+32 c+32
  // Erase to the end of the row and to the end of the screen, from the
  // cursor: ESC [ K and ESC [ J in the ANSI set.
  CapabilityString erase_line;
  CapabilityString erase_below;
  // 0: no colours (attributes are not drawn); 8: ESC [ 30-37 / 40-47 m,
  // bright colours drawn as their dark ones; 16: also ESC [ 90-97 m.
  uint8_t colours = 16;
  bool autowrap_switch = true;   // ESC [ ? 7 l and ESC [ ? 7 h
  // The terminal moves to the next row (or scrolls) after its last column
  // and cannot be told not to: its bottom right cell is never written.
  bool last_cell_scrolls = false;
  bool cursor_visibility = true;  // ESC [ ? 25 h shows the cursor
};

// The ANSI set.
TerminalCapabilities ansi_capabilities();

// The bytes of `form` (the database's notation) with parameters p1 and p2,
// into `out`; their count, or -1 when the form uses what this expander
// lacks (conditions, strings) or `out` is too small. Takes %p1-%p2, %i,
// %d (and %2d, %3d, %02d, %03d), %c, %'x', %{n}, %+ %- %* %/ %m, %%.
int expand_capability(std::string_view form, int p1, int p2, char* out, int room);
