#include "posix_system/initial_stack_top.h"

#include <unistd.h>

#include <cstring>

extern char** environ;

// The environment's strings were copied in under the top at the start;
// one the process set since lives elsewhere (the heap, below the stack),
// and one below the running stack pointer is not on the stack's used part.
bool initial_stack_top(const void* stack_pointer, uintptr_t& top, uintptr_t& page) {
  const long page_size = sysconf(_SC_PAGESIZE);
  if (page_size <= 0 || environ == nullptr) return false;
  page = static_cast<uintptr_t>(page_size);
  const auto sp = reinterpret_cast<uintptr_t>(stack_pointer);
  uintptr_t highest = 0;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const uintptr_t end = reinterpret_cast<uintptr_t>(*entry) + std::strlen(*entry) + 1;
    if (reinterpret_cast<uintptr_t>(*entry) > sp && end > highest) highest = end;
  }
  if (highest == 0) return false;
  top = (highest + page - 1) & ~(page - 1);
  return true;
}
