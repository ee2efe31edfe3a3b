#pragma once
#include <csignal>
#include <termios.h>

// The modes the host puts a terminal in, given the modes it found: the
// terminal that is both the keyboard and the screen. Any other terminal
// keeps its modes untouched.
termios raw_keyboard_mode(const termios& found);

// A terminal whose modes the host changed, with what it found there.
struct SavedTerminal {
  int fd = -1;
  termios found{};
  termios raw{};
  volatile sig_atomic_t active = 0;  // 1 while the raw modes are in force
};

// The one terminal the host puts in raw mode: standard input's, when the
// screen is drawn on it too.
struct TerminalModes {
  SavedTerminal terminal;
  bool saved = false;
  // The terminal the screen is drawn on, and whether its colours, autowrap
  // or cursor may differ from its own since the last restore.
  int screen_fd = -1;
  // What puts that terminal's colours, autowrap and cursor back.
  const char* screen_restore = nullptr;
  size_t screen_restore_length = 0;
  volatile sig_atomic_t screen_shown = 0;
};

// Reads and remembers the modes of `fd` (a terminal) and puts it in raw mode.
// Returns false when the terminal refused.
bool enter_raw_mode(TerminalModes& modes, int fd);

// Puts the remembered raw modes back (after a stop and resume).
void reenter_raw_mode(TerminalModes& modes);

// Puts back the modes found. Async-signal-safe; a second call does nothing.
void restore_terminal_modes(TerminalModes& modes);

// The terminal as it was: the screen's colours, autowrap and cursor, then
// the modes found. Async-signal-safe, even from the background (SIGTTOU is
// ignored from here on); a second call does nothing, and so does a call
// when the terminal was never changed (a transcript).
void restore_terminal(TerminalModes& modes);
