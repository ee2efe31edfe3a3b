#include <cstddef>

#include "frame/frame.h"
#include "frame/run_error_codes.h"

namespace {

constexpr size_t STACK_RESERVE = 512;

}  // namespace

// noinline: the location is this call's own return address, and the frame
// address is that of the check itself.
__attribute__((noinline)) void check_stack(Frame& frame, uint16_t frame_size) {
  const size_t left = frame.dos->stack_left(__builtin_frame_address(0));
  if (left < size_t{frame_size} + STACK_RESERVE)
    run_error(frame, ERR_STACK_OVERFLOW, __builtin_return_address(0));
}
