/*
 * Writes text to the simulated screen in two ways: direct_write stores cells and updates the
 * cursor records itself, while bios_write makes the machine's own cursor, character and scroll
 * calls for each character.
 */
#include "sim_testing/console_writes.h"

#include "sim/machine_layout.h"
#include "sim_testing/screen_setup.h"

void direct_write(SimulatedPc& pc, std::string_view text) {
  const MemoryView m = pc.view();
  const uint16_t word = m.word(BIOS_DATA_SEGMENT, BDA_CURSOR_PAGE0);
  // Column in the low byte, row in the high byte; the word is written back in the same form, so
  // the next direct_write continues there.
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
      // Wraps as soon as the last column is filled, so text ending exactly there leaves the cursor
      // on the next line, scrolling if needed.
      if (++column > last_column) {
        column = 0;
        next_line();
      }
    }
  }
  m.set_word(BIOS_DATA_SEGMENT, BDA_CURSOR_PAGE0, uint16_t(row << 8 | column));
  // Row 2, column 5 on 80 columns is cell 165, sent high byte first through an index and data port
  // pair.
  const uint16_t location = uint16_t(row * pc.columns() + column);
  pc.port_out(0x3D4, 0x0E);
  pc.port_out(0x3D5, uint8_t(location >> 8));
  pc.port_out(0x3D4, 0x0F);
  pc.port_out(0x3D5, uint8_t(location));
}

void bios_write(SimulatedPc& pc, std::string_view text) {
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
