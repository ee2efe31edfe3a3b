#pragma once
#include <pthread.h>

#include <cstddef>
#include <cstdint>

// The low end of a thread's stack, as last read: read once a thread, not at
// every check.
struct ThreadStack {
  bool known = false;
  pthread_t thread{};
  uintptr_t low = 0;
};

// Bytes between `stack_pointer` and the low end of the running thread's
// stack, its bounds read once a thread into `cache`. SIZE_MAX (ample) when
// the bounds cannot be read.
size_t thread_stack_left(ThreadStack& cache, const void* stack_pointer);
