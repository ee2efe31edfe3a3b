#include "windows/thread_stack_limits.h"

#include <windows.h>

#include <cstdint>

namespace {

// The guard page that grows the stack and the pages kept for handling its
// overflow: a frame that reaches them faults instead of running.
constexpr uintptr_t GUARD_BYTES = 3 * 4096;

}  // namespace

size_t thread_stack_left(const void* stack_pointer) {
  ULONG_PTR low = 0;
  ULONG_PTR high = 0;
  GetCurrentThreadStackLimits(&low, &high);
  const auto sp = reinterpret_cast<uintptr_t>(stack_pointer);
  if (low == 0 || sp < low || sp >= high) return SIZE_MAX;
  const uintptr_t bottom = low + GUARD_BYTES;
  return sp > bottom ? sp - bottom : 0;
}
