#include <pthread.h>

#include <cstddef>
#include <cstdint>

#include "frame.h"
#include "run_error_codes.h"

namespace {

constexpr size_t STACK_RESERVE = 512;

// The low end of the running thread's stack, read once a thread. False when
// the bounds cannot be read.
bool stack_low_end(StackBounds& bounds, uintptr_t& low) {
  const pthread_t self = pthread_self();
  if (!bounds.known || !pthread_equal(bounds.thread, self)) {
    pthread_attr_t attributes;
    if (pthread_getattr_np(self, &attributes) != 0) return false;
    void* start = nullptr;
    size_t size = 0;
    const int failed = pthread_attr_getstack(&attributes, &start, &size);
    pthread_attr_destroy(&attributes);
    if (failed != 0) return false;
    bounds = StackBounds{true, self, reinterpret_cast<uintptr_t>(start)};
  }
  low = bounds.low;
  return true;
}

// Bytes between the stack pointer of the caller and the low end of this
// thread's stack. When the thread's bounds cannot be read, the stack counts
// as ample.
size_t free_stack_bytes(StackBounds& bounds, const void* stack_pointer) {
  uintptr_t bottom = 0;
  if (!stack_low_end(bounds, bottom)) return SIZE_MAX;
  const auto sp = reinterpret_cast<uintptr_t>(stack_pointer);
  return sp > bottom ? sp - bottom : 0;
}

}  // namespace

// noinline: the location is this call's own return address, and the frame
// address is that of the check itself.
__attribute__((noinline)) void check_stack(Frame& frame, uint16_t frame_size) {
  const size_t free = free_stack_bytes(frame.stack, __builtin_frame_address(0));
  if (free < size_t{frame_size} + STACK_RESERVE)
    run_error(frame, ERR_STACK_OVERFLOW, __builtin_return_address(0));
}
