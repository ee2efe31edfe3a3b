#include <cstdlib>

#include "frame/channels.h"
#include "frame/frame.h"
#include "platform/code_location.h"

namespace {

FarPtr relative_to_image(FarPtr location, uint16_t psp_segment) {
  if (location.is_null()) return FarPtr{};
  return FarPtr{location.offset,
                static_cast<uint16_t>(location.segment - image_segment(psp_segment))};
}

void run_exit_hooks(FrameState& state) {
  // A hook may install the next one.
  while (state.exit_hook.is_set()) {
    const ExitHook hook = state.exit_hook;
    state.exit_hook = ExitHook{};
    state.io_result = 0;
    hook.call(hook.context);
  }
}

// Closing std_output is where buffered text reaches a file; when that fails,
// an ending that would report success exits with the I/O error instead, so
// lost output never looks like a clean run.
void close_standard_output(Frame& frame) {
  FrameState& state = frame.state;
  const bool was_open = frame.std_output.mode == MODE_OUTPUT;
  uint16_t close_result = 0;
  close_channel(frame.std_output, close_result);
  if (close_result == 0) return;
  state.io_result = close_result;
  if (was_open && (state.exit_code & 0xFF) == 0) state.exit_code = close_result;
}

}  // namespace

void terminate_program(Frame& frame, uint16_t code, FarPtr location) {
  // Handlers enter here as plain calls with the frame as their context, so
  // there are no interrupts to enable and no data segment to load.
  FrameState& state = frame.state;
  Dos& dos = *frame.dos;

  state.exit_code = code;
  state.error_location = relative_to_image(location, state.psp_segment);

  run_exit_hooks(state);

  // A break raised while these write out pending output enters this routine
  // again from inside the close, with 255 and no location.
  close_channel(frame.std_input, state.io_result);
  close_standard_output(frame);

  for (size_t i = 0; i < SAVED_VECTORS.size(); ++i)
    dos.set_vector(SAVED_VECTORS[i], state.saved_vector_table[i]);

  if (!state.error_location.is_null()) write_error_report(state, dos);

  dos.terminate(static_cast<uint8_t>(state.exit_code & 0xFF));
  std::abort();  // a DOS whose 4Ch came back: never run on past the end
}

void halt_program(Frame& frame, uint16_t code) {
  terminate_program(frame, code, FarPtr{});
}
