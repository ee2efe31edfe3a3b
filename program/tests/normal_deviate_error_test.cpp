// The program's deviate stops the program where its arithmetic overflows or
// its stack runs short, and the report names the deviate routine.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "frame/run_error_codes.h"
#include "frame_fixture/frame_fixture.h"
#include "frame_fixture/located_inside.h"
#include "program/normal_deviate.h"

namespace {

constexpr Real6 LARGEST{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}};
constexpr Real6 HUNDRED{{0x87, 0x00, 0x00, 0x00, 0x00, 0x48}};
constexpr Real6 TEN{{0x84, 0x00, 0x00, 0x00, 0x00, 0x20}};

struct DeviateErrorCase {
  const char* name;
  Real6 sd;
  size_t stack_left;  // what the machine reports when the deviate starts
  uint8_t code;
};

const DeviateErrorCase DEVIATE_ERROR_CASES[] = {
    // The first sum is about -2.1, so sd * sum passes the largest value.
    {"OverflowEndsWith205", LARGEST, SIM_STACK_LEFT, ERR_REAL_OVERFLOW},
    // The deviate's 14 bytes of locals and the 512 held back, one byte short.
    {"TooLittleStackEndsWith202", TEN, NORMAL_DEVIATE_FRAME_SIZE + 511, ERR_STACK_OVERFLOW},
    {"NoStackLeftEndsWith202", TEN, 0, ERR_STACK_OVERFLOW},
};

void PrintTo(const DeviateErrorCase& c, std::ostream* out) { *out << c.name; }

class NormalDeviateErrorTest : public FrameTest,
                               public ::testing::WithParamInterface<DeviateErrorCase> {};

TEST_P(NormalDeviateErrorTest, EndsWithTheErrorLocatedInTheDeviate) {
  const DeviateErrorCase& c = GetParam();
  start();
  dos.set_stack_left(c.stack_left);
  uint32_t rand_seed = 0;
  RunOutcome outcome = run_until_exit([&] { normal_deviate(frame, rand_seed, HUNDRED, c.sd); });
  EXPECT_TRUE(outcome.terminated_with(c.code)) << "exited " << outcome.exited << " with "
                                                << int{outcome.code};
  ReportedLocation r = parse_report(report());
  ASSERT_TRUE(r.parsed) << report();
  EXPECT_EQ(r.code, c.code);
  EXPECT_TRUE(located_inside(r, dos.psp_segment(), &normal_deviate));
  expect_vectors_as_before();
}

INSTANTIATE_TEST_SUITE_P(Deviate, NormalDeviateErrorTest, ::testing::ValuesIn(DEVIATE_ERROR_CASES),
                         [](const auto& row) { return std::string(row.param.name); });

using NormalDeviateTest = FrameTest;

TEST_F(NormalDeviateTest, TheProgramsArgumentsGiveTheFirstDeviate) {
  start();
  uint32_t rand_seed = 0;
  Real6 value = normal_deviate(frame, rand_seed, HUNDRED, TEN);
  EXPECT_EQ(value, (Real6{{0x87, 0x38, 0xF0, 0xEC, 0x7E, 0x1D}}));
  EXPECT_EQ(rand_seed, 0x798C1A94u);
}

}  // namespace
