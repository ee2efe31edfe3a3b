// Bytes typed at the program: through the host's key input and decoder into
// the line editor on the simulated PC, the screen drawn by the host's
// renderer into a terminal model. Every line the editor gives back fits its
// buffer and ends with CR LF; the terminal model sees only the renderer's own
// sequences and UTF-8 glyphs (no control byte of the input, nothing drawn
// outside the terminal) and ends up showing the simulated screen.
//
// The first three bytes choose the setting: bit 0 of byte 0 a pipe instead of
// a terminal as the key source, bit 1 a terminal of another size than the
// machine's screen; bytes 1 and 2 a size in columns and rows.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "console/console_operations.h"
#include "frame/frame.h"
#include "host_testing/vt_screen.h"
#include "hosting/cp437.h"
#include "platform/platform.h"
#include "posix/posix_dos.h"
#include "posix/posix_host.h"
#include "sim/simulated_pc.h"

namespace {

constexpr uint8_t CR = 0x0D;
constexpr uint8_t LF = 0x0A;

// Descriptors kept across runs: the typed bytes, the terminal's output, and
// the wake-up pipe the key wait polls.
struct Descriptors {
  int input = -1;
  int output = -1;
  WakeEvent wakeup;
};

Descriptors& descriptors() {
  static Descriptors d = [] {
    Descriptors n;
    n.input = memfd_create("keys", 0);
    n.output = memfd_create("terminal", 0);
    if (n.input < 0 || n.output < 0 || !open_wake_event(n.wakeup)) std::abort();
    return n;
  }();
  return d;
}

void rewind_with(int fd, const uint8_t* data, size_t size) {
  if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0) std::abort();
  if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
}

std::string read_all(int fd) {
  std::string all;
  char chunk[65536];
  ssize_t n;
  off_t at = 0;
  while ((n = pread(fd, chunk, sizeof chunk, at)) > 0) {
    all.append(chunk, static_cast<size_t>(n));
    at += n;
  }
  return all;
}

[[noreturn]] void fail(const char* why, const std::string& detail = {}) {
  std::fprintf(stderr, "keyboard: %s %s\n", why, detail.c_str());
  std::abort();
}

// The line the editor left in the channel, as end_input_line finds it.
void check_line(const TextChannel& in) {
  if (in.buffer_end > in.buffer_size) fail("buffer_end above buffer_size");
  if (in.buffer_pos != 0) fail("buffer_pos not 0 after the line");
  if (in.buffer_end < 2 || in.buffer_ptr[in.buffer_end - 2] != CR || in.buffer_ptr[in.buffer_end - 1] != LF)
    fail("line not ended by CR LF");
  if (in.buffer_end - 2 > in.buffer_size - LINE_RESERVE) fail("line longer than its capacity");
  for (uint16_t i = 0; i + 2 < in.buffer_end; ++i)
    if (in.buffer_ptr[i] < 0x20) fail("control code stored in the line");
}

bool input_used_up(const PosixHost& host, SimulatedPc& pc) {
  return host.keys.ended && !holds_partial_key(host.keys) && pc.keys_in_buffer() == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const bool pipe_source = (data[0] & 1) != 0;
  const bool other_terminal_size = (data[0] & 2) != 0;
  const uint8_t columns = std::max<uint8_t>(data[1], 1);
  const uint8_t rows = std::max<uint8_t>(data[2], 1);
  Descriptors& fds = descriptors();
  rewind_with(fds.input, data + 3, size - 3);
  rewind_with(fds.output, nullptr, 0);

  MachineConfig config;
  if (!other_terminal_size) {
    config.columns = columns;
    config.rows = rows;
  }
  SimulatedPc pc(config);
  PosixHost host;
  host.input_fd = fds.input;
  host.output_fd = fds.output;
  host.full_screen = true;
  host.keys.fd = fds.input;
  host.keys.source = pipe_source ? KeySource::PIPE : KeySource::TERMINAL;
  host.wakeup = fds.wakeup;
  StandardDos standard_dos(pc, posix_native_io(host));
  PcDos& dos = standard_dos.dos;
  Platform platform{dos, pc, pc};
  posix_host_set_hooks(host, pc);
  // As terminal_screen_start, with an output buffer for this terminal's size
  // instead of the largest: a smaller clearing each run.
  host.screen.fd = fds.output;
  host.screen.renderer = make_renderer();
  host.screen.size = TerminalSize{columns, rows};
  host.screen.out_size = renderer_output_capacity(columns, rows);
  host.screen.out.reset(new char[host.screen.out_size]);
  RenderResult started = renderer_start(host.screen.renderer,
                                        std::span<char>(host.screen.out.get(), host.screen.out_size));
  if (write(fds.output, host.screen.out.get(), started.length) != static_cast<ssize_t>(started.length))
    fail("terminal output failed");
  host.screen.started = true;

  Frame frame;
  frame.dos = &dos;
  Console console;
  console_startup(console, platform, frame);
  clear_screen(console);

  TextChannel& in = frame.std_input;
  do {
    in.buffer_pos = in.buffer_end;  // the previous line consumed, as get_char leaves it
    if (in.inout_fn.call(in, in.inout_fn.driver) != 0) fail("line editor returned an error");
    check_line(in);
  } while (!input_used_up(host, pc));

  const ScreenView screen = screen_view(pc);
  if (!terminal_screen_finish(host.screen, screen)) fail("terminal output failed");

  VtScreen vt(host.screen.size.columns, host.screen.size.rows);
  vt.feed(read_all(fds.output));
  vt.finish();
  if (!vt.faults.empty()) fail("terminal model:", vt.faults.front());
  // A full line takes keys silently, so a bell can only be an input byte let through.
  if (vt.bells != 0) fail("bell sent");
  // A smaller terminal shows the part of the screen that holds the cursor.
  const int top = host.screen.renderer.top;
  const int left = host.screen.renderer.left;
  const int cursor_row = std::min<int>(screen.cursor_row, screen.rows - 1) - top;
  const int cursor_column = std::min<int>(screen.cursor_column, screen.columns - 1) - left;
  if (vt.cursor_row != cursor_row || vt.cursor_column != cursor_column)
    fail("terminal cursor not at the screen's cursor");
  if (!vt.autowrap) fail("autowrap left off");
  const int shown_rows = std::min<int>(vt.rows, screen.rows);
  const int shown_columns = std::min<int>(vt.columns, screen.columns);
  for (int r = 0; r < shown_rows; ++r)
    for (int c = 0; c < shown_columns; ++c)
      if (vt.cell(r, c).glyph != cp437_code_point(screen.character(static_cast<uint16_t>(r + top), static_cast<uint16_t>(c + left))))
        fail("terminal differs from the screen at row", std::to_string(r) + " column " + std::to_string(c));
  return 0;
}
