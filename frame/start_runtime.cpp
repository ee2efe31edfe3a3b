#include <algorithm>

#include "frame/channels.h"
#include "frame/frame.h"
#include "frame/interrupt_handlers.h"
#include "platform/code_location.h"

namespace {

// The image is laid out as one 64 KiB code segment with the stack above it.
constexpr uint16_t IMAGE_PARAGRAPHS = 0x1000;
constexpr uint16_t STACK_PARAGRAPHS = PROGRAM_STACK_SIZE / 16;

void hook_vector(Dos& dos, uint8_t number, InterruptHandler handler,
               Frame& frame) {
  dos.set_vector(number, dos.entry_point(handler, &frame));
}

void bind_standard_handle(TextChannel& channel, void* dos) {
  bind_channel(channel, "", *static_cast<Dos*>(dos));
}

}  // namespace

void start_runtime(Frame& frame, Dos& dos) {
  FrameState& state = frame.state;
  frame.dos = &dos;

  state.psp_segment = dos.psp_segment();

  state.free_memory_end = dos.memory_top();
  const uint32_t above_stack =
      uint32_t{image_segment(state.psp_segment)} + IMAGE_PARAGRAPHS + STACK_PARAGRAPHS;
  state.free_memory_start = static_cast<uint16_t>(
      std::min<uint32_t>(above_stack, state.free_memory_end));

  // Every vector is saved before any is changed, so the table holds what the
  // program found.
  for (size_t i = 0; i < SAVED_VECTORS.size(); ++i)
    state.saved_vector_table[i] = dos.get_vector(SAVED_VECTORS[i]);

  hook_vector(dos, 0x00, divide_error_handler, frame);
  hook_vector(dos, 0x23, break_handler, frame);
  hook_vector(dos, 0x24, critical_error_handler, frame);
  hook_vector(dos, 0x3F, int3f_handler, frame);

  open_standard_channels(frame, bind_standard_handle, &dos);
}
