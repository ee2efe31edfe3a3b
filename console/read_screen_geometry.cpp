#include "console/console_operations.h"

void read_screen_geometry(Console& console) {
  ConsoleState& state = console.state;
  const VideoModeInfo info = console.video->read_video_mode();
  const uint8_t reported_last_row = console.video->read_font_information(0);

  // No answer to the font service: a CGA or MDA, 25 rows; only the CGA's
  // colour text modes snow.
  uint8_t last_row = reported_last_row;
  if (reported_last_row == 0) {
    last_row = 24;
    state.avoid_snow = info.mode <= 3 ? 1 : 0;
  } else {
    state.avoid_snow = 0;
  }

  state.start_mode = static_cast<uint16_t>(info.mode + (last_row > 24 ? 0x100 : 0));
  state.screen_bottom_right =
      ScreenPos{static_cast<uint8_t>(info.columns - 1), last_row};
  state.direct_video = 1;
  state.window_top_left = ScreenPos{0, 0};
  state.window_bottom_right = state.screen_bottom_right;
}
