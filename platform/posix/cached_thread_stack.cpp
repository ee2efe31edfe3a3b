#include "posix/cached_thread_stack.h"

#include <sys/resource.h>

#include "posix_system/initial_stack_top.h"
#include "posix_system/thread_stack_bounds.h"

namespace {

// The low end of the initial thread's stack, from what the process knows at
// entry: the stack may grow down from its top (initial_stack_top) by the
// stack rlimit, whole pages of it. That is the end pthread_getattr_np finds
// by walking /proc/self/maps. False when `stack_pointer` is not on that
// stack, or the limit is infinite (then only the map tells where the stack
// may end).
bool initial_stack_low_end(const void* stack_pointer, uintptr_t& low) {
  uintptr_t top = 0;
  uintptr_t page = 0;
  rlimit limit{};
  if (!initial_stack_top(stack_pointer, top, page) || getrlimit(RLIMIT_STACK, &limit) != 0 ||
      limit.rlim_cur == RLIM_INFINITY) {
    return false;
  }
  // Compared before it is narrowed: a 32-bit program built for large files
  // has a 64-bit limit, which may exceed its whole address space.
  const rlim_t whole_pages = limit.rlim_cur & ~static_cast<rlim_t>(page - 1);
  if (whole_pages > top) return false;
  const auto size = static_cast<uintptr_t>(whole_pages);
  const auto sp = reinterpret_cast<uintptr_t>(stack_pointer);
  if (sp >= top || sp < top - size) return false;
  low = top - size;
  return true;
}

// The low end of the running thread's stack; false when it cannot be read.
bool stack_low_end(ThreadStack& cache, const void* stack_pointer, uintptr_t& low) {
  const pthread_t self = pthread_self();
  if (!cache.known || !pthread_equal(cache.thread, self)) {
    if (!initial_stack_low_end(stack_pointer, low) && !reported_stack_low_end(low)) {
      return false;
    }
    cache = ThreadStack{true, self, low};
  }
  low = cache.low;
  return true;
}

}  // namespace

size_t thread_stack_left(ThreadStack& cache, const void* stack_pointer) {
  uintptr_t bottom = 0;
  if (!stack_low_end(cache, stack_pointer, bottom)) return SIZE_MAX;
  const auto sp = reinterpret_cast<uintptr_t>(stack_pointer);
  return sp > bottom ? sp - bottom : 0;
}
