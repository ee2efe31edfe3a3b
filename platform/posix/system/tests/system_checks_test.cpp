// Each configure check finds what the system's headers show, so that a
// check that breaks does not quietly put a fallback in the call's place;
// with the fallbacks forced, each is taken.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <gtest/gtest.h>

#include "posix_system/initial_stack_top.h"
#include "posix_system/pipe_peek.h"
#include "posix_system/system_signals.h"
#include "posix_system/terminal_echo.h"
#include "posix_system/thread_stack_bounds.h"
#include "posix_system/wake_event.h"

#if __has_include(<sys/eventfd.h>)
#include <sys/eventfd.h>
#endif
#if __has_include(<sys/auxv.h>)
#include <sys/auxv.h>
#endif

extern char** environ;

namespace {

bool ending_signal(int sig) {
  const auto signals = system_ending_signals();
  return std::find(signals.begin(), signals.end(), sig) != signals.end();
}

// An eventfd is one descriptor; a self-pipe two.
bool wake_event_is_one_descriptor() {
  WakeEvent event;
  if (!open_wake_event(event)) return false;
  const bool one = event.fd == event.write_fd;
  close_wake_event(event);
  return one;
}

bool echoctl_counts() {
  termios modes{};
#if defined(ECHOCTL)
  modes.c_lflag = ECHO;
  return !echoes_control_characters(modes);
#else
  return false;
#endif
}

TEST(SystemChecks, EachFindsWhatTheHeadersShow) {
  if (NORMALS_FORCE_PORTABLE) GTEST_SKIP() << "the fallbacks are forced";
#if defined(SPLICE_F_NONBLOCK)
  EXPECT_TRUE(pipes_can_be_looked_at()) << "tee";
#endif
#if defined(EFD_NONBLOCK)
  EXPECT_TRUE(wake_event_is_one_descriptor()) << "eventfd";
#endif
#if defined(AT_EXECFN)
  // Found from the executable's name alone, with no environment to go by.
  char** const environment = environ;
  environ = nullptr;
  uintptr_t top = 0;
  uintptr_t page = 0;
  const bool found = initial_stack_top(__builtin_frame_address(0), top, page);
  environ = environment;
  EXPECT_TRUE(found) << "getauxval";
#endif
#if defined(__GLIBC__)
  uintptr_t low = 0;
  EXPECT_TRUE(reported_stack_low_end(low)) << "pthread_getattr_np";
#endif
#if defined(ECHOCTL)
  EXPECT_TRUE(echoctl_counts()) << "ECHOCTL";
#endif
#if defined(SIGPWR)
  EXPECT_TRUE(ending_signal(SIGPWR)) << "SIGPWR";
#endif
#if defined(SIGSTKFLT)
  EXPECT_TRUE(ending_signal(SIGSTKFLT)) << "SIGSTKFLT";
#endif
#if defined(SIGRTMIN)
  int first = 0;
  int last = 0;
  EXPECT_TRUE(realtime_signals(first, last)) << "SIGRTMIN";
#endif
}

TEST(SystemChecks, ForcedEachFallbackIsTaken) {
  if (!NORMALS_FORCE_PORTABLE) GTEST_SKIP() << "the fallbacks are not forced";
  EXPECT_FALSE(pipes_can_be_looked_at());
  EXPECT_FALSE(wake_event_is_one_descriptor());
  uintptr_t low = 0;
  EXPECT_FALSE(reported_stack_low_end(low));
  EXPECT_FALSE(echoctl_counts());
  EXPECT_TRUE(system_ending_signals().empty());
  int first = 0;
  int last = 0;
  EXPECT_FALSE(realtime_signals(first, last));
}

}  // namespace
