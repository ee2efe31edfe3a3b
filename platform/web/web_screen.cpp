#include "web/web_screen.h"

#include "sim/simulated_pc.h"
#include "web/web_imports.h"

void web_screen_present(SimulatedPc& pc) {
  const ScreenPos cursor = pc.cursor();
  web_present(pc.view().at(pc.video_segment(), 0), pc.columns(), pc.rows(), cursor.row,
              cursor.column);
}
