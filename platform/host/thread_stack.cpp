/*
 * Tells how many bytes of stack the running thread has left below a given stack pointer. The low
 * end comes from pthread attributes and stays in the caller's cache until another thread asks; if
 * it cannot be read, the answer is SIZE_MAX.
 */
#include "thread_stack.h"

namespace {

// The low end of the running thread's stack; false when it cannot be read.
bool stack_low_end(ThreadStack& cache, uintptr_t& low) {
  const pthread_t self = pthread_self();
  if (!cache.known || !pthread_equal(cache.thread, self)) {
    pthread_attr_t attributes;
    if (pthread_getattr_np(self, &attributes) != 0) return false;
    void* start = nullptr;
    size_t size = 0;
    const int failed = pthread_attr_getstack(&attributes, &start, &size);
    pthread_attr_destroy(&attributes);
    if (failed != 0) return false;
    cache = ThreadStack{true, self, reinterpret_cast<uintptr_t>(start)};
  }
  low = cache.low;
  return true;
}

}  // namespace

size_t thread_stack_left(ThreadStack& cache, const void* stack_pointer) {
  uintptr_t bottom = 0;
  if (!stack_low_end(cache, bottom)) return SIZE_MAX;
  const auto sp = reinterpret_cast<uintptr_t>(stack_pointer);
  // At or below the low end the unsigned difference would wrap to a huge size, hence 0.
  return sp > bottom ? sp - bottom : 0;
}
