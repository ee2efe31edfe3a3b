#include "frame/frame.h"
#include "platform/code_location.h"

void run_error(Frame& frame, uint16_t code, const void* return_address) {
  terminate_program(frame, code,
                    code_location(return_address, frame.state.psp_segment));
}

// noinline: the location is this call's own return address.
__attribute__((noinline)) void check_io(Frame& frame) {
  if (frame.state.io_result != 0)
    run_error(frame, frame.state.io_result, __builtin_return_address(0));
}
