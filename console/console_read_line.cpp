#include "console/line_edit.h"

uint16_t console_read_line(TextChannel& channel, void* driver) {
  Console& console = *static_cast<Console*>(driver);
  LineEdit edit{console, channel,
                static_cast<uint16_t>(channel.buffer_size - LINE_RESERVE), 0,
                channel.buffer_pos, false};
  while (!edit.finished) {
    // An extended key reaches the editor as 0; its scan code is dropped.
    console.state.pending_scan_code = 0;
    line_edit_key(edit, read_key(console));
  }
  channel.buffer_pos = 0;
  channel.buffer_end = edit.length;
  return 0;
}
