/*
 * Puts both standard channels on one driver; a failing output open overwrites the input's error
 * code.
 */
#include "frame/channels.h"
#include "frame/frame.h"

void open_standard_channels(Frame& frame, ChannelBind bind, void* driver) {
  bind(frame.std_input, driver);
  open_input(frame.std_input, frame.state.io_result);
  bind(frame.std_output, driver);
  open_output(frame.std_output, frame.state.io_result);
}
