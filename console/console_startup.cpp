#include "console/console_operations.h"
#include "frame/frame.h"

namespace {

void bind_to_console(TextChannel& channel, void* console) {
  console_bind(*static_cast<Console*>(console), channel);
}

}  // namespace

void console_startup(Console& console, Platform& platform, Frame& frame) {
  console.video = &platform.video;
  console.keyboard = &platform.keyboard;
  console.dos = &platform.dos;
  ConsoleState& state = console.state;

  select_text_mode(console);
  read_screen_geometry(console);

  // Blink is not kept: the console writes in the colours it found.
  const uint8_t attribute =
      static_cast<uint8_t>(console.video->read_character_attribute().attribute & 0x7F);
  state.startup_attribute = attribute;
  state.current_attribute = attribute;

  state.eof_key_enabled = 0;
  state.pending_scan_code = 0;
  state.break_pending.store(0);
  state.break_check_enabled = 1;

  calibrate_delay(console);

  // The frame saved the old 1Bh and puts it back at termination.
  console.dos->set_vector(0x1B, console.dos->entry_point(break_key_hook, &console));

  open_standard_channels(frame, bind_to_console, &console);
}
