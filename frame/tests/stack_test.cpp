/*
 * Checks that check_stack returns when the frame and the reserve fit in the stack left, and ends
 * the program with the stack overflow code when they do not. Each table row becomes a test of its
 * own. The test starts the frame, sets the stack that the simulated DOS reports, and makes the
 * call inside run_until_exit, which tells a return from an exit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "frame/run_error_codes.h"
#include "frame_fixture/frame_fixture.h"

namespace {

// A frame of `frame_size` bytes checked with `stack_left` bytes left.
struct StackCase {
  const char* name = "";
  uint16_t frame_size = 0;
  size_t stack_left = 0;
  bool overflows = false;
};

// The frame and the 512-byte reserve must both fit: one byte short is 202.
constexpr StackCase STACK_CASES[] = {
    {"DeviateFrameJustFits", 14, 14 + 512, false},
    {"DeviateFrameOneByteShort", 14, 14 + 511, true},
    {"DeviateFrameOneByteSpare", 14, 14 + 513, false},
    {"ReserveAloneJustFits", 0, 512, false},
    {"ReserveAloneOneByteShort", 0, 511, true},
    {"LargestFrameJustFits", 0xFFFF, 0xFFFF + 512, false},
    {"LargestFrameOneByteShort", 0xFFFF, 0xFFFF + 511, true},
    {"NoStackLeft", 14, 0, true},
    // A stack the platform cannot measure counts as ample.
    {"UnmeasuredStack", 0xFFFF, SIZE_MAX, false},
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in place of its raw
// bytes.
void PrintTo(const StackCase& c, std::ostream* out) { *out << c.name; }

class StackCheckTest : public FrameTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackCheckTest, HoldsTheFrameAndTheReserveAgainstTheStackLeft) {
  const StackCase c = GetParam();
  start();
  dos.set_stack_left(c.stack_left);
  const RunOutcome outcome = run_until_exit([&] { check_stack(frame, c.frame_size); });
  // A check that passes leaves no trace: no exit, no terminate call and no console text.
  if (!c.overflows) {
    EXPECT_FALSE(outcome.exited);
    EXPECT_EQ(dos.count_calls(DOS_TERMINATE), 0u);
    EXPECT_EQ(report(), "");
    return;
  }
  EXPECT_TRUE(outcome.terminated_with(ERR_STACK_OVERFLOW)) << int{outcome.code};
  const ReportedLocation r = parse_report(report());
  EXPECT_TRUE(r.parsed) << report();
  EXPECT_EQ(r.code, ERR_STACK_OVERFLOW);
  expect_vectors_as_before();
}

INSTANTIATE_TEST_SUITE_P(Boundaries, StackCheckTest, ::testing::ValuesIn(STACK_CASES),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
