#include "posix/raw_mode.h"

#include <cerrno>

#include "posix/fd_io.h"
#include "terminal/renderer.h"

namespace {

// TCSADRAIN, never TCSAFLUSH: keys typed ahead of the switch must survive.
bool set_modes(int fd, const termios& modes) {
  while (tcsetattr(fd, TCSADRAIN, &modes) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

}  // namespace

termios raw_keyboard_mode(const termios& found) {
  termios raw = found;
  // No output processing: the renderer's bytes reach the terminal as sent.
  raw.c_oflag &= static_cast<tcflag_t>(~OPOST);
  raw.c_iflag &= static_cast<tcflag_t>(~(
      IXON      // Ctrl-S is an editing key, not "stop output"
      | IGNCR   // CR is not dropped
      | ISTRIP  // all eight bits, for UTF-8
      ));
  // CR and LF trade places: Enter reaches the queue as LF, Ctrl-J as CR, and
  // the host trades them back (KeyInput::line_ends_swapped). Enter and Ctrl-J
  // stay apart while the program reads, and lines the terminal queued in
  // these modes (a paste) are left ending in LF, ready for a cooked reader
  // after the program ends. Only the terminal's own translation can do that:
  // nothing can rewrite what waits in its queue.
  raw.c_iflag |= ICRNL | INLCR;
  raw.c_lflag &= static_cast<tcflag_t>(~(
      ECHO       // the line editor echoes on the simulated screen itself
      | ICANON   // keys arrive one by one, not as lines
      | IEXTEN   // Ctrl-V and Ctrl-O reach the program
      ));
  // ISIG stays on: Ctrl-C is SIGINT (the break key), Ctrl-Z suspends,
  // Ctrl-\ quits.
  raw.c_lflag |= ISIG;
  // A read returns as soon as one byte is there; the host polls first.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

bool enter_raw_mode(TerminalModes& modes, int fd) {
  if (modes.saved) return false;
  SavedTerminal& t = modes.terminal;
  if (tcgetattr(fd, &t.found) != 0) return false;
  t.fd = fd;
  t.raw = raw_keyboard_mode(t.found);
  modes.saved = true;
  if (!set_modes(fd, t.raw)) return false;
  t.active = 1;
  return true;
}

void reenter_raw_mode(TerminalModes& modes) {
  SavedTerminal& t = modes.terminal;
  if (modes.saved && set_modes(t.fd, t.raw)) t.active = 1;
}

void restore_terminal_modes(TerminalModes& modes) {
  SavedTerminal& t = modes.terminal;
  if (!t.active) return;
  t.active = 0;
  set_modes(t.fd, t.found);
}

void restore_terminal(TerminalModes& modes) {
  if (modes.screen_fd < 0 && !modes.saved) return;
  // The shell may have taken the terminal back already (another process of
  // the job stopped first): the restore must not stop the process by SIGTTOU
  // on its way to the real stop or the end.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGTTOU, &ignore, nullptr);
  if (modes.screen_shown) {
    modes.screen_shown = 0;
    if (modes.screen_restore == nullptr) {
      write_all(modes.screen_fd, TERMINAL_RESTORE_SEQUENCE.data(), TERMINAL_RESTORE_SEQUENCE.size());
    } else {
      write_all(modes.screen_fd, modes.screen_restore, modes.screen_restore_length);
    }
  }
  restore_terminal_modes(modes);
}
