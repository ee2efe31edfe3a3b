/*
 * Gathers a host's view of the screen from the machine's video memory, size and cursor state.
 */
#include "hosting/screen_view.h"

#include "platform/real_mode_memory.h"
#include "sim/machine_layout.h"
#include "sim/simulated_pc.h"

ScreenView screen_view(SimulatedPc& pc) {
  ScreenView view;
  // Points into the machine's memory, uncopied: later screen writes show through, while size and
  // cursor stay as read here.
  view.cells = pc.memory() + linear_address(pc.video_segment(), 0);
  view.columns = pc.columns();
  view.rows = pc.rows();
  const ScreenPos cursor = pc.cursor();
  view.cursor_row = cursor.row;
  view.cursor_column = cursor.column;
  view.cursor_shape = pc.view().word(BIOS_DATA_SEGMENT, BDA_CURSOR_SHAPE);
  return view;
}
