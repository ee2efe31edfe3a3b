#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <thread>

#include <gtest/gtest.h>

#include "frame/run_error_codes.h"
#include "frame_fixture/frame_fixture.h"
#include "posix/cached_thread_stack.h"
#include "posix_system/thread_stack_bounds.h"

// The frame's stack check over the host's measurement of the running
// thread's stack, on threads of known stack sizes.
namespace {

size_t measure_thread(void* context, const void* stack_pointer) {
  return thread_stack_left(*static_cast<ThreadStack*>(context), stack_pointer);
}

class ThreadStackTest : public FrameTest {
 protected:
  ThreadStackTest() { dos.measure_stack_with(StackMeasure{measure_thread, &cache}); }

  ThreadStack cache;
};

// Where the thread library cannot report a thread's stack, only the
// initial thread's is known.
bool thread_stacks_known() {
  uintptr_t low = 0;
  return reported_stack_low_end(low);
}

struct StackProbe {
  Frame* frame = nullptr;
  uint16_t frame_size = 0;
  size_t taken = 0;  // stack used before the check
  RunOutcome outcome{};
};

void* probe_stack(void* argument) {
  StackProbe& probe = *static_cast<StackProbe*>(argument);
  volatile char* taken = static_cast<volatile char*>(__builtin_alloca(probe.taken + 1));
  taken[probe.taken] = 0;
  probe.outcome = run_until_exit([&] { check_stack(*probe.frame, probe.frame_size); });
  return nullptr;
}

// Runs check_stack on a thread with about `stack_bytes` of stack: a thread
// of that size, or of the machine's smallest (128 KiB on aarch64) with the
// difference taken before the check.
RunOutcome check_stack_on_thread(Frame& frame, uint16_t frame_size, size_t stack_bytes) {
  const auto smallest = static_cast<size_t>(PTHREAD_STACK_MIN);
  const size_t size = std::max(stack_bytes, smallest);
  StackProbe probe{&frame, frame_size, size - stack_bytes, {}};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  EXPECT_EQ(pthread_attr_setstacksize(&attributes, size), 0);
  pthread_t thread;
  const int created = pthread_create(&thread, &attributes, probe_stack, &probe);
  pthread_attr_destroy(&attributes);
  EXPECT_EQ(created, 0);
  if (created == 0) pthread_join(thread, nullptr);
  return probe.outcome;
}

constexpr size_t SMALL_STACK = 64 * 1024;

TEST_F(ThreadStackTest, StackCheckPassesForTheDeviateFrame) {
  start();
  EXPECT_FALSE(run_until_exit([&] { check_stack(frame, 14); }).exited);
  EXPECT_FALSE(check_stack_on_thread(frame, 14, SMALL_STACK).exited);
  EXPECT_EQ(dos.count_calls(DOS_TERMINATE), 0u);
}

TEST_F(ThreadStackTest, StackCheckFailsWhenTheFrameAndReserveExceedTheFreeStack) {
  if (!thread_stacks_known()) GTEST_SKIP() << "no thread's stack is known but the initial one's";
  start();
  const RunOutcome outcome = check_stack_on_thread(frame, 0xFFFF, SMALL_STACK);
  EXPECT_TRUE(outcome.terminated_with(ERR_STACK_OVERFLOW)) << int{outcome.code};
  const ReportedLocation r = parse_report(report());
  EXPECT_TRUE(r.parsed) << report();
  EXPECT_EQ(r.code, ERR_STACK_OVERFLOW);
  expect_vectors_as_before();
}

TEST_F(ThreadStackTest, StackCheckMeasuresTheRunningThreadAfterAnother) {
  // The bounds read for one thread must not serve another.
  if (!thread_stacks_known()) GTEST_SKIP() << "no thread's stack is known but the initial one's";
  start();
  EXPECT_FALSE(run_until_exit([&] { check_stack(frame, 0xFFFF); }).exited);
  EXPECT_TRUE(check_stack_on_thread(frame, 0xFFFF, SMALL_STACK).terminated_with(ERR_STACK_OVERFLOW));
  EXPECT_FALSE(run_until_exit([&] { check_stack(frame, 0xFFFF); }).exited);
}

// Unknown, a thread's stack is taken to be ample: the check never fails
// for want of the bounds.
TEST(ThreadStack, AnotherThreadsUnknownStackIsAmple) {
  if (thread_stacks_known()) GTEST_SKIP() << "the thread library reports every thread's stack";
  size_t left = 0;
  std::thread other([&] {
    ThreadStack cache;
    left = thread_stack_left(cache, __builtin_frame_address(0));
  });
  other.join();
  EXPECT_EQ(left, SIZE_MAX);
}

// What the thread library reports, walking the memory map for the initial
// thread: the stack left below `stack_pointer`.
size_t reported_stack_left(const void* stack_pointer) {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
  void* start = nullptr;
  size_t size = 0;
  pthread_attr_getstack(&attributes, &start, &size);
  pthread_attr_destroy(&attributes);
  return reinterpret_cast<uintptr_t>(stack_pointer) - reinterpret_cast<uintptr_t>(start);
}

// The initial thread's stack, read without the memory map, ends where the
// map says, so the check fails at the same stack left: under the limit the
// test was started with, one that is not whole pages, and a larger one.
TEST(ThreadStack, InitialThreadEndsWhereTheMemoryMapSays) {
  rlimit found{};
  ASSERT_EQ(getrlimit(RLIMIT_STACK, &found), 0);
  const rlim_t limits[] = {found.rlim_cur, 1024 * 1024 + 1000, 16 * 1024 * 1024};
  for (const rlim_t limit : limits) {
    if (limit > found.rlim_max) continue;
    rlimit changed = found;
    changed.rlim_cur = limit;
    ASSERT_EQ(setrlimit(RLIMIT_STACK, &changed), 0);
    ThreadStack cache;
    const void* here = __builtin_frame_address(0);
    const size_t left = thread_stack_left(cache, here);
    const size_t reported = reported_stack_left(here);
    setrlimit(RLIMIT_STACK, &found);
    EXPECT_EQ(left, reported) << "limit " << limit;
  }
}

}  // namespace
