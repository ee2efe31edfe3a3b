#include "frame/handle_driver.h"
#include "frame/run_error_codes.h"
#include "platform/dos.h"

namespace {

// The position is reset before the write, so a write-out that never returns
// (a break inside it) leaves nothing behind to be written twice.
uint16_t write_buffer(TextChannel& channel, Dos& dos, bool count_checked) {
  const uint16_t count = channel.buffer_pos;
  channel.buffer_pos = 0;
  const DosResult written =
      dos.write_handle(channel.handle, channel.buffer_ptr, count);
  if (written.failed) return written.error;
  if (count_checked && written.value < count) return IO_SHORT_WRITE;
  return 0;
}

}  // namespace

uint16_t handle_write_device(TextChannel& channel, void* dos) {
  return write_buffer(channel, *static_cast<Dos*>(dos), false);
}

uint16_t handle_write_file(TextChannel& channel, void* dos) {
  return write_buffer(channel, *static_cast<Dos*>(dos), true);
}
