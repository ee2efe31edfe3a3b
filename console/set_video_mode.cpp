/*
 * Clears one EGA control bit in the BIOS data area before the mode switch, and puts mode 3 in for
 * non-text modes.
 */
#include "console/console_operations.h"
#include "platform/real_mode_memory.h"

void set_video_mode(Console& console, uint8_t mode) {
  const MemoryView memory{console.video->memory()};
  const uint8_t control = memory.byte(BIOS_DATA_SEGMENT, BDA_EGA_CONTROL);
  memory.set_byte(BIOS_DATA_SEGMENT, BDA_EGA_CONTROL,
                  static_cast<uint8_t>(control & ~EGA_CONTROL_NO_CURSOR_EMULATION));
  if (!is_text_mode(mode)) mode = 3;
  console.video->set_mode(mode);
}
