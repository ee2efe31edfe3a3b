#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "hosting/glyph_table.h"
#include "hosting/screen_view.h"
#include "terminal/terminal_capabilities.h"

// Draws the simulated text screen in a terminal, sending only what changed.
//
// The renderer keeps a shadow of what the terminal shows (character and
// colours of each cell), the terminal's cursor position and its colours in
// force. It writes into a buffer the caller gives; the caller sends the
// result with one write. After `make_renderer`, only the first present and
// those at a larger terminal allocate: the copy of the cells that later
// presents compare with, and the shadow's rows.
//
// Every byte it produces is one of its own control sequences or a glyph in
// the glyph table's character set: no byte of the simulated screen reaches the terminal raw.
// A present that writes the terminal's last column switches autowrap off
// just before and on again at its end, so the last column never scrolls and
// the terminal's modes are as found between presents; LF is used only to
// reach column 0, so output processing (ONLCR) does not matter.
//
// A terminal smaller than the screen shows the part that holds the cursor
// (the view); a larger one shows the screen at its top left.

// The largest screen the simulated PC has.
inline constexpr uint16_t RENDER_MAX_COLUMNS = 255;
inline constexpr uint16_t RENDER_MAX_ROWS = 255;

struct TerminalSize {
  uint16_t columns = 80;
  uint16_t rows = 25;

  friend constexpr bool operator==(TerminalSize, TerminalSize) = default;
};

struct Renderer {
  // Each display code's glyph in the terminal's character set.
  const GlyphTable* glyphs = &UTF8_GLYPHS;
  // The terminal's control sequences.
  TerminalCapabilities caps = ansi_capabilities();
  // What the terminal shows at its row r, column c: index r *
  // RENDER_MAX_COLUMNS + c, the colour key (sgr.h) in the high byte, the
  // character in the low; SHADOW_UNKNOWN where it may show anything.
  // It holds the rows drawn so far, and grows with the terminal.
  std::vector<uint16_t> shadow;
  // What the terminal shows in rows the shadow does not hold yet: blank
  // after the start's clear, unknown after a repaint.
  uint16_t shadow_beyond = 0xFFFF;
  bool full_redraw = true;  // the next present repaints every cell it shows
  // The sizes the shadow was drawn for; unknown until the first present.
  bool geometry_known = false;
  TerminalSize terminal{};
  uint16_t screen_columns = 0;
  uint16_t screen_rows = 0;
  // The terminal's cursor, unknown after a write into its last column.
  bool cursor_known = false;
  uint16_t cursor_row = 0;
  uint16_t cursor_column = 0;
  uint8_t attribute = 0x07;  // the colours in force, as an attribute
  // The screen cell shown at the terminal's top left.
  uint16_t top = 0;
  uint16_t left = 0;
  bool autowrap_off = false;  // only ever inside one present
  // The video cells and the cursor of the last present, so that a present
  // with nothing new costs one comparison instead of a walk over the cells.
  std::vector<uint8_t> last_cells;
  uint8_t last_cursor_row = 0;
  uint8_t last_cursor_column = 0;
};

// No cell of the screen has this shadow value (colour keys are below 80h).
inline constexpr uint16_t SHADOW_UNKNOWN = 0xFFFF;

enum class RenderStatus : uint8_t { OK, BUFFER_TOO_SMALL };

struct RenderResult {
  size_t length = 0;  // bytes to send from the start of the buffer
  RenderStatus status = RenderStatus::OK;
};

Renderer make_renderer(const GlyphTable& glyphs = UTF8_GLYPHS,
                       const TerminalCapabilities& caps = ansi_capabilities());

// A buffer this large always holds one present of a screen of that size
// (the whole screen in alternating colours, after a clear), on a terminal
// of those capabilities (the ANSI set's by default).
size_t renderer_output_capacity(uint16_t columns, uint16_t rows,
                                const TerminalCapabilities& caps);
size_t renderer_output_capacity(uint16_t columns, uint16_t rows);

// At start: default colours, cursor home, screen cleared. The next present
// draws only what differs from a blank screen.
RenderResult renderer_start(Renderer& r, std::span<char> out);

// After a resume: the next present repaints every cell it shows, over
// whatever the terminal shows there, and erases the terminal beyond the
// screen; no clear, so nothing flashes blank. A change of terminal or
// screen size causes one by itself.
void renderer_request_full_redraw(Renderer& r);

// The changes since the last present within the view that holds the BIOS
// cursor (clamped to the screen), then the cursor there. Nothing when
// nothing changed. BUFFER_TOO_SMALL (and nothing written) when `out` is
// smaller than renderer_output_capacity of the drawn area.
RenderResult renderer_present(Renderer& r, const ScreenView& screen, TerminalSize terminal,
                                 std::span<char> out);

// Default colours, autowrap on, cursor shown; for the signal path, which
// cannot draw. The cursor stays where the last present left it.
inline constexpr std::string_view TERMINAL_RESTORE_SEQUENCE = "\x1b[m\x1b[?7h\x1b[?25h";
// The same for a terminal of those capabilities: the parts it has.
std::string_view terminal_restore_sequence(const TerminalCapabilities& caps);

// At the end: a last present, then the terminal's default colours if others
// are in force (autowrap is on and the cursor shown already), leaving the
// cursor at the BIOS cursor for the shell's prompt. The next present after
// it repaints all.
RenderResult renderer_finish(Renderer& r, const ScreenView& screen, TerminalSize terminal,
                             std::span<char> out);
