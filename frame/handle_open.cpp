/*
 * Connects a channel to standard input or output according to its mode. Input reads from handle 0;
 * a mode other than input becomes output on handle 1. Only a character device gets a flush_fn, so
 * its text goes out as each error-free statement finishes, while file output waits for a full
 * buffer or the close.
 */
#include "frame/handle_driver.h"
#include "platform/dos.h"

namespace {

constexpr uint16_t DEVICE_INFO_CHARACTER_DEVICE = 0x0080;

}  // namespace

uint16_t handle_open(TextChannel& channel, void* dos) {
  if (channel.mode == MODE_INPUT) {
    channel.handle = 0;
    channel.inout_fn = ChannelFn{handle_read, dos};
    channel.flush_fn = ChannelFn{};
    channel.close_fn = ChannelFn{handle_close, dos};
    return 0;
  }
  channel.handle = 1;
  // A failed query is not reported; the handle is then taken as a file.
  const DosResult info =
      static_cast<Dos*>(dos)->get_device_information(channel.handle);
  const bool device =
      !info.failed && (info.value & DEVICE_INFO_CHARACTER_DEVICE) != 0;
  if (device) {
    channel.inout_fn = ChannelFn{handle_write_device, dos};
    channel.flush_fn = ChannelFn{handle_write_device, dos};
  } else {
    channel.inout_fn = ChannelFn{handle_write_file, dos};
    channel.flush_fn = ChannelFn{};
  }
  channel.mode = MODE_OUTPUT;
  channel.close_fn = ChannelFn{handle_close, dos};
  return 0;
}
