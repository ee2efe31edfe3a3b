/*
 * Points a ScreenCells straight into the simulated PC's memory at the video segment, while the
 * size, cursor position and shape are copies taken at the call.
 */
#include "screen_cells.h"

#include "machine_layout.h"
#include "real_mode_memory.h"
#include "simulated_pc.h"

ScreenCells screen_cells(SimulatedPc& pc) {
  ScreenCells s;
  s.cells = pc.memory() + linear_address(pc.video_segment(), 0);
  s.columns = pc.columns();
  s.rows = pc.rows();
  const ScreenPos cursor = pc.cursor();
  s.cursor_row = cursor.row;
  s.cursor_column = cursor.column;
  s.cursor_shape = pc.view().word(BIOS_DATA_SEGMENT, BDA_CURSOR_SHAPE);
  return s;
}
