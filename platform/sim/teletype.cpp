#include "simulated_pc.h"

// The BIOS teletype: control codes act, anything else is stored in the
// cell's present attribute; past the last column it wraps, past the last
// row the whole screen scrolls up in the attribute under the cursor.
void SimulatedPc::teletype(uint8_t character) {
  const ScreenPos at = cursor();
  int row = at.row;
  int column = at.column;
  const int last_row = rows_ - 1;
  switch (character) {
    case 0x07:
      ++bells_;
      if (hooks_.bell) hooks_.bell(hooks_.context);
      return;
    case 0x08:
      if (column > 0) --column;
      break;
    case 0x0D:
      column = 0;
      break;
    case 0x0A:
      ++row;
      break;
    default:
      if (row <= last_row && column < columns()) {
        set_cell(row, column, {character, cell(row, column).attribute});
      }
      if (++column >= columns()) {
        column = 0;
        ++row;
      }
      break;
  }
  if (row > last_row) {
    const uint8_t attribute = cell(last_row, column < columns() ? column : 0).attribute;
    scroll(ScrollRequest{1, attribute, 0, 0, static_cast<uint8_t>(last_row),
                         static_cast<uint8_t>(columns() - 1)});
    row = last_row;
  }
  if (row != at.row || column != at.column) {
    put_cursor(ScreenPos{static_cast<uint8_t>(column), static_cast<uint8_t>(row)});
  }
}
