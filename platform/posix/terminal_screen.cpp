#include "posix/terminal_screen.h"

#include <algorithm>
#include <span>
#include <sys/ioctl.h>
#include <unistd.h>

#include "posix/fd_io.h"

namespace {

uint16_t clamp_cells(unsigned value, uint16_t fallback) {
  if (value == 0) return fallback;
  return static_cast<uint16_t>(std::min(value, 255u));
}

std::span<char> buffer(TerminalScreen& s) { return {s.out.get(), s.out_size}; }

void grow(TerminalScreen& s, size_t size) {
  if (s.out_size >= size) return;
  s.out.reset(new char[size]);  // left unfilled
  s.out_size = size;
}

void send(TerminalScreen& s, RenderResult r) {
  if (r.length == 0 || s.error != 0) return;
  const FdWriteResult w = write_all(s.fd, s.out.get(), r.length);
  s.error = w.error;
}

}  // namespace

TerminalSize terminal_size(int fd) {
  winsize ws{};
  if (!isatty(fd) || ioctl(fd, TIOCGWINSZ, &ws) != 0) return TerminalSize{80, 25};
  return TerminalSize{clamp_cells(ws.ws_col, 80), clamp_cells(ws.ws_row, 25)};
}

bool terminal_screen_start(TerminalScreen& s, int fd, const GlyphTable& glyphs,
                           const TerminalCapabilities& caps) {
  s.fd = fd;
  s.renderer = make_renderer(glyphs, caps);
  s.size = terminal_size(fd);
  // Sized for this terminal, not the largest: the pages of a buffer for
  // 255 x 255 cells would be most of the start's cost.
  grow(s, renderer_output_capacity(s.size.columns, s.size.rows, caps));
  send(s, renderer_start(s.renderer, buffer(s)));
  s.started = true;
  return s.error == 0;
}

void terminal_screen_present(TerminalScreen& s, const ScreenView& screen) {
  send(s, renderer_present(s.renderer, screen, s.size, buffer(s)));
  s.started = true;
}

void terminal_screen_resized(TerminalScreen& s) {
  // A new size repaints by itself at the next present; the same size sends
  // nothing.
  s.size = terminal_size(s.fd);
  const size_t needed = renderer_output_capacity(s.size.columns, s.size.rows, s.renderer.caps);
  grow(s, needed);
}

void terminal_screen_resumed(TerminalScreen& s) { renderer_request_full_redraw(s.renderer); }

bool terminal_screen_finish(TerminalScreen& s, const ScreenView& screen) {
  if (s.started) {
    send(s, renderer_finish(s.renderer, screen, s.size, buffer(s)));
    s.started = false;
  }
  return s.error == 0;
}
