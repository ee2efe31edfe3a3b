#include "sim/simulated_pc.h"

#include "platform/control_characters.h"

// The BIOS teletype, as the PC's BIOS has it: control codes act, anything
// else is stored in the cell's present attribute. Its tests are for
// equality: the column wraps when it reaches the row's width, and the
// screen scrolls only from the bottom row, filling the new row with the
// attribute of the cell at the cursor after it moved. A cursor set beyond
// the screen writes there (video memory past the page) and moves on without
// scrolling; its row and column wrap at 8 bits, as the BIOS's registers do.
void SimulatedPc::teletype(uint8_t character) {
  const ScreenPos at = cursor();
  uint8_t row = at.row;
  uint8_t column = at.column;
  const auto last_row = static_cast<uint8_t>(rows_ - 1);
  bool scroll_up = false;
  const auto next_row = [&] {
    if (row == last_row) {
      scroll_up = true;
    } else {
      ++row;
    }
  };
  switch (character) {
    case CHAR_BEL:
      observe(MachineEvent::BELL);
      if (hooks_.bell) hooks_.bell(hooks_.context);
      return;
    case CHAR_BS:
      if (column > 0) --column;
      break;
    case CHAR_CR:
      column = 0;
      break;
    case CHAR_LF:
      next_row();
      break;
    default:
      set_cell(row, column, {character, cell(row, column).attribute});
      if (++column == columns()) {
        column = 0;
        next_row();
      }
      break;
  }
  if (scroll_up) {
    const uint8_t attribute = cell(row, column).attribute;
    scroll(ScrollRequest{1, attribute, 0, 0, last_row, static_cast<uint8_t>(columns() - 1)});
  }
  if (row != at.row || column != at.column) put_cursor(ScreenPos{column, row});
}
