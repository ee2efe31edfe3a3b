#include "thread_stack.h"

#include <sys/auxv.h>
#include <sys/resource.h>

#include <cstring>

namespace {

// The low end of the initial thread's stack, from what the process knows at
// entry: the stack's top is the page boundary just above the executable's
// name, the last thing the kernel copies in under the top, and it may grow
// down by the stack rlimit (whole pages of it) below that top. That is the
// end pthread_getattr_np finds by walking /proc/self/maps. False when
// `stack_pointer` is not on that stack, or the limit is infinite (then only
// the map tells where the stack may end).
bool initial_stack_low_end(const void* stack_pointer, uintptr_t& low) {
  const auto* name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  const uintptr_t page = getauxval(AT_PAGESZ);
  rlimit limit{};
  if (name == nullptr || page == 0 || getrlimit(RLIMIT_STACK, &limit) != 0 ||
      limit.rlim_cur == RLIM_INFINITY) {
    return false;
  }
  const uintptr_t name_end = reinterpret_cast<uintptr_t>(name) + std::strlen(name) + 1;
  const uintptr_t top = (name_end + page - 1) & ~(page - 1);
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

// The low end of the running thread's stack as the thread library reports it.
bool reported_stack_low_end(pthread_t self, uintptr_t& low) {
  pthread_attr_t attributes;
  if (pthread_getattr_np(self, &attributes) != 0) return false;
  void* start = nullptr;
  size_t size = 0;
  const int failed = pthread_attr_getstack(&attributes, &start, &size);
  pthread_attr_destroy(&attributes);
  if (failed != 0) return false;
  low = reinterpret_cast<uintptr_t>(start);
  return true;
}

// The low end of the running thread's stack; false when it cannot be read.
bool stack_low_end(ThreadStack& cache, const void* stack_pointer, uintptr_t& low) {
  const pthread_t self = pthread_self();
  if (!cache.known || !pthread_equal(cache.thread, self)) {
    if (!initial_stack_low_end(stack_pointer, low) && !reported_stack_low_end(self, low)) {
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
