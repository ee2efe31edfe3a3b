#pragma once
#include <csignal>
#include <vector>

#include "renderer.h"
#include "screen_view.h"

// The full-screen terminal: the renderer, its output buffer (sized once for
// the largest screen, so no present allocates) and the terminal's size.
struct TerminalScreen {
  int fd = 1;
  Renderer renderer;
  std::vector<char> out;
  TerminalSize size{};
  int error = 0;         // errno of the first failed write
  // The start sequence went out and no restore since; the signal path reads it.
  volatile sig_atomic_t started = 0;
};

// The terminal's size in cells, each clamped to 1..255; 80 x 25 when `fd` is
// no terminal or does not say.
TerminalSize terminal_size(int fd);

// Clears the terminal and switches autowrap off.
bool terminal_screen_start(TerminalScreen& s, int fd);

// Sends what changed on the screen since the last present.
void terminal_screen_present(TerminalScreen& s, const ScreenView& screen);

// The terminal changed size, or came back from a stop: repaint everything
// at the next present.
void terminal_screen_resized(TerminalScreen& s);
void terminal_screen_resumed(TerminalScreen& s);

// The last present, then the terminal's own colours, autowrap and cursor
// back, the cursor left at the BIOS cursor. False when any write of the
// screen failed.
bool terminal_screen_finish(TerminalScreen& s, const ScreenView& screen);
