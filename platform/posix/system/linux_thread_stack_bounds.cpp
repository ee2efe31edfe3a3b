/*
 * Asks the thread library for the running thread's attributes and takes the stack's lowest address
 * from them.
 */
#include "posix_system/thread_stack_bounds.h"

#include <pthread.h>

#include <cstddef>

bool reported_stack_low_end(uintptr_t& low) {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return false;
  void* start = nullptr;
  size_t size = 0;
  const int failed = pthread_attr_getstack(&attributes, &start, &size);
  // Destroyed before the result is checked, so that a failure leaks nothing.
  pthread_attr_destroy(&attributes);
  if (failed != 0) return false;
  low = reinterpret_cast<uintptr_t>(start);
  return true;
}
