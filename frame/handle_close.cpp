/*
 * Closes the channel's DOS handle and returns the error or 0; handles 0 to 4 are left open.
 */
#include "frame/handle_driver.h"
#include "platform/dos.h"

namespace {

constexpr uint16_t LAST_STANDARD_HANDLE = 4;

}  // namespace

uint16_t handle_close(TextChannel& channel, void* dos) {
  if (channel.handle <= LAST_STANDARD_HANDLE) return 0;
  const DosResult closed = static_cast<Dos*>(dos)->close_handle(channel.handle);
  return closed.failed ? closed.error : uint16_t{0};
}
