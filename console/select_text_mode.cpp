#include "console/console_operations.h"
#include "platform/real_mode_memory.h"

void select_text_mode(Console& console) {
  // All 8 bits count: a text mode reported with bit 7 set is replaced too.
  const uint8_t mode = console.video->read_video_mode().mode;
  if (is_text_mode(mode)) return;
  set_video_mode(console, 3);
}
