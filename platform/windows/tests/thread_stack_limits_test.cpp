// The stack left, from the thread's own limits.
#include "windows/thread_stack_limits.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>

namespace {

// Kept out of line so that it has a frame of its own below the caller's. The volatile array keeps
// 4096 bytes in that frame.
__attribute__((noinline)) size_t left_one_frame_deeper() {
  volatile char frame[4096] = {};
  return thread_stack_left(const_cast<const char*>(frame));
}

TEST(ThreadStackLimits, LeftShrinksWithDepthAndEndsAtTheGuard) {
  int here = 0;
  const size_t left = thread_stack_left(&here);
  // SIZE_MAX means the address isn't on this stack. Checked first, as it would also pass the lower
  // bound below.
  ASSERT_NE(left, SIZE_MAX);
  EXPECT_GT(left, 64u * 1024);
  EXPECT_LT(left, 64u * 1024 * 1024);
  EXPECT_LT(left_one_frame_deeper(), left);
  ULONG_PTR low = 0;
  ULONG_PTR high = 0;
  GetCurrentThreadStackLimits(&low, &high);
  // 16 bytes above the low limit lies within the 12288 reserved there, so nothing is left.
  EXPECT_EQ(thread_stack_left(reinterpret_cast<const void*>(low + 16)), 0u) << "in the guard pages";
  static int elsewhere = 0;
  EXPECT_EQ(thread_stack_left(&elsewhere), SIZE_MAX) << "not on this stack";
}

}  // namespace
