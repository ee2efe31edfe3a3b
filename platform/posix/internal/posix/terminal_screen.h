#pragma once
#include <cstddef>
#include <memory>
#include <span>

#include "hosting/screen_view.h"
#include "terminal/renderer.h"

// The full-screen terminal: the renderer, its output buffer (sized for the
// terminal, grown when a resize makes it larger, so no present grows it;
// never filled beforehand, so that only the pages a present writes cost a
// fault) and the terminal's size.
struct TerminalScreen {
  int fd = 1;
  Renderer renderer;
  std::unique_ptr<char[]> out;
  size_t out_size = 0;
  TerminalSize size{};
  int error = 0;         // errno of the first failed write
  // The start sequence went out and no finish since.
  bool started = false;
};

// The terminal's size in cells, each clamped to 1..255; 80 x 25 when `fd` is
// no terminal or does not say.
TerminalSize terminal_size(int fd);

// Clears the terminal.
bool terminal_screen_start(TerminalScreen& s, int fd, const GlyphTable& glyphs,
                           const TerminalCapabilities& caps = ansi_capabilities());

// Sends what changed on the screen since the last present.
void terminal_screen_present(TerminalScreen& s, const ScreenView& screen);

// The terminal may have changed size: the next present shows the view the
// new size needs, and nothing when the size is the same.
void terminal_screen_resized(TerminalScreen& s);
// Back from a stop: the next present repaints everything.
void terminal_screen_resumed(TerminalScreen& s);

// The last present, then the terminal's own colours back, the cursor left at
// the BIOS cursor. False when any write of the screen failed.
bool terminal_screen_finish(TerminalScreen& s, const ScreenView& screen);
