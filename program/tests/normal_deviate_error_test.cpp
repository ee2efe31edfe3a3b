// The program's deviate stops the program where its arithmetic overflows, and
// the report names the deviate routine.
#include <gtest/gtest.h>

#include "frame_fixture.h"
#include "located_inside.h"
#include "normal_deviate.h"
#include "run_error_codes.h"

namespace {

constexpr Real6 LARGEST{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}};
constexpr Real6 HUNDRED{{0x87, 0x00, 0x00, 0x00, 0x00, 0x48}};
constexpr Real6 TEN{{0x84, 0x00, 0x00, 0x00, 0x00, 0x20}};

using NormalDeviateTest = FrameTest;

TEST_F(NormalDeviateTest, OverflowEndsWith205LocatedInTheDeviate) {
  // The first sum is about -2.1, so sd * sum passes the largest value.
  start();
  uint32_t rand_seed = 0;
  RunOutcome outcome = run_until_exit([&] { normal_deviate(frame, rand_seed, HUNDRED, LARGEST); });
  EXPECT_TRUE(outcome.terminated_with(ERR_REAL_OVERFLOW));
  ReportedLocation r = parse_report(report());
  ASSERT_TRUE(r.parsed) << report();
  EXPECT_EQ(r.code, ERR_REAL_OVERFLOW);
  EXPECT_TRUE(located_inside(r, dos.psp_segment(), &normal_deviate));
  expect_vectors_as_before();
}

TEST_F(NormalDeviateTest, TheProgramsArgumentsGiveTheFirstDeviate) {
  start();
  uint32_t rand_seed = 0;
  Real6 value = normal_deviate(frame, rand_seed, HUNDRED, TEN);
  EXPECT_EQ(value, (Real6{{0x87, 0x38, 0xF0, 0xEC, 0x7E, 0x1D}}));
  EXPECT_EQ(rand_seed, 0x798C1A94u);
}

}  // namespace
