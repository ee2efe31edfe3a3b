/*
 * Refills the buffer from the handle. End of file and failure both leave it empty, with equal
 * positions.
 */
#include "frame/handle_driver.h"
#include "platform/dos.h"

uint16_t handle_read(TextChannel& channel, void* dos) {
  const DosResult read = static_cast<Dos*>(dos)->read_handle(
      channel.handle, channel.buffer_ptr, channel.buffer_size);
  channel.buffer_end = read.failed ? uint16_t{0} : read.value;
  channel.buffer_pos = 0;
  return read.failed ? read.error : uint16_t{0};
}
