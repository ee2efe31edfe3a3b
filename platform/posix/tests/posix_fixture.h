#pragma once
// A host over a fresh simulated PC, with pipes for standard input and output
// and no signal handlers: the hooks run as in the program, the test plays
// the terminal's other side.
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "posix_host.h"
#include "posix_dos.h"
#include "screen_setup.h"
#include "simulated_pc.h"

struct HostFixture {
  SimulatedPc pc;
  PosixHost host;
  std::optional<StandardDos> standard_dos;
  PcDos* dos = nullptr;
  int output_reader = -1;  // what the host writes to standard output
  int input_writer = -1;   // what the host reads as standard input

  explicit HostFixture(MachineConfig config = {}) : pc(std::move(config)) {
    int out[2];
    int in[2];
    if (pipe(out) != 0 || pipe(in) != 0) return;
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    output_reader = out[0];
    input_writer = in[1];
    host.input_fd = in[0];
    host.output_fd = out[1];
    host.keys.fd = in[0];
    host.keys.source = KeySource::PIPE;
    key_input_open(host.keys);
    host.transcript.fd = out[1];
    open_wake_event(host.wakeup);
    dos = &standard_dos.emplace(pc, posix_native_io(host)).dos;
    posix_host_set_hooks(host, pc);
  }

  ~HostFixture() {
    for (int fd : {output_reader, input_writer, host.input_fd, host.output_fd}) {
      if (fd >= 0) close(fd);
    }
    close_wake_event(host.wakeup);
    close_pipe_peek(host.keys.peek);
  }

  void type(std::string_view bytes) const {
    if (write(input_writer, bytes.data(), bytes.size()) < 0) return;
  }
  void end_input() {
    close(input_writer);
    input_writer = -1;
  }

  // Everything the host has written so far.
  std::string output() const {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(output_reader, buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
    return text;
  }

  // What the console's direct path does with a run of text: cells stored at
  // the cursor, CR, LF, wrap and scroll by its rules, and the cursor set in
  // the BIOS data area and the 6845 only at the end.
  void direct_write(std::string_view text) {
    const MemoryView m = pc.view();
    const uint16_t word = m.word(BIOS_DATA_SEGMENT, BDA_CURSOR_PAGE0);
    int column = word & 0xFF;
    int row = word >> 8;
    const int last_column = pc.columns() - 1;
    const int last_row = pc.rows() - 1;
    auto next_line = [&] {
      if (row < last_row) {
        ++row;
      } else {
        pc.scroll_window_up(1, 0x07, 0, 0, uint8_t(last_row), uint8_t(last_column));
      }
    };
    for (char c : text) {
      if (c == '\r') {
        column = 0;
      } else if (c == '\n') {
        next_line();
      } else {
        set_cell(pc, row, column, {uint8_t(c), 0x07});
        if (++column > last_column) {
          column = 0;
          next_line();
        }
      }
    }
    m.set_word(BIOS_DATA_SEGMENT, BDA_CURSOR_PAGE0, uint16_t(row << 8 | column));
    const uint16_t location = uint16_t(row * pc.columns() + column);
    pc.port_out(0x3D4, 0x0E);
    pc.port_out(0x3D5, uint8_t(location >> 8));
    pc.port_out(0x3D4, 0x0F);
    pc.port_out(0x3D5, uint8_t(location));
  }

  // The echo path: one character at a time through the BIOS services.
  void bios_write(std::string_view text) {
    for (char c : text) {
      const ScreenPos at = pc.read_cursor_position();
      if (c == '\r') {
        pc.set_cursor_position({.column = 0, .row = at.row});
      } else if (c == '\n') {
        if (at.row + 1 < pc.rows()) {
          pc.set_cursor_position({.column = at.column, .row = uint8_t(at.row + 1)});
        } else {
          pc.scroll_window_up(1, 0x07, 0, 0, uint8_t(pc.rows() - 1), uint8_t(pc.columns() - 1));
          pc.set_cursor_position({.column = at.column, .row = at.row});
        }
      } else {
        pc.write_character_attribute(uint8_t(c), 0x07, 1);
        pc.set_cursor_position({.column = uint8_t(at.column + 1), .row = at.row});
      }
    }
  }

  bool finish() { return transcript_finish(host.transcript, screen_view(pc)); }
};
