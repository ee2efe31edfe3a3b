#include "posix_system/system_signals.h"

#include <csignal>

namespace {

// Never empty, so that it is an array on every system; the 0 is dropped.
constexpr int ENDING_SIGNALS[] = {
#if NORMALS_HAVE_SIGPWR
    SIGPWR,
#endif
#if NORMALS_HAVE_SIGSTKFLT
    SIGSTKFLT,
#endif
    0};

}  // namespace

std::span<const int> system_ending_signals() {
  return std::span<const int>(ENDING_SIGNALS).first(std::size(ENDING_SIGNALS) - 1);
}

bool realtime_signals([[maybe_unused]] int& first, [[maybe_unused]] int& last) {
#if NORMALS_HAVE_SIGRTMIN
  first = SIGRTMIN;
  last = SIGRTMAX;
  return true;
#else
  return false;
#endif
}
