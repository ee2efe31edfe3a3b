#include <pthread.h>

#include <cstddef>
#include <cstdint>

#include "frame.h"
#include "run_error_codes.h"

namespace {

constexpr size_t STACK_RESERVE = 512;

// Bytes between the stack pointer of the caller and the low end of this
// thread's stack. When the thread's bounds cannot be read, the stack counts
// as ample.
size_t free_stack_bytes(const void* stack_pointer) {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return SIZE_MAX;
  void* low = nullptr;
  size_t size = 0;
  const int failed = pthread_attr_getstack(&attributes, &low, &size);
  pthread_attr_destroy(&attributes);
  if (failed != 0) return SIZE_MAX;
  const auto sp = reinterpret_cast<uintptr_t>(stack_pointer);
  const auto bottom = reinterpret_cast<uintptr_t>(low);
  return sp > bottom ? sp - bottom : 0;
}

}  // namespace

// noinline: the location is this call's own return address, and the frame
// address is that of the check itself.
__attribute__((noinline)) void check_stack(Frame& frame, uint16_t frame_size) {
  const size_t free = free_stack_bytes(__builtin_frame_address(0));
  if (free < size_t{frame_size} + STACK_RESERVE)
    run_error(frame, ERR_STACK_OVERFLOW, __builtin_return_address(0));
}
