// Each of the eighteen vectors the frame saves, changed while the program
// runs (as a resident program or a driver would), is put back at the end:
// one that the program itself never changes too, which a comparison of the
// vectors before and after a run cannot tell from one left out.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>

#include "frame/run_error_codes.h"
#include "frame_fixture/frame_fixture.h"

namespace {

// The vectors saved at start and restored at every ending, as the frame's
// definition lists them.
constexpr uint8_t DEFINED_SAVED_VECTORS[] = {0x00, 0x02, 0x1B, 0x23, 0x24, 0x34,
                                             0x35, 0x36, 0x37, 0x38, 0x39, 0x3A,
                                             0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x75};

// Somewhere no handler of this system or of the machine lies.
constexpr FarPtr FOREIGN_HANDLER{0xBEEF, 0x0700};

enum class Ending { HALT, RUN_ERROR };

class SavedVectorTest : public FrameTest,
                        public ::testing::WithParamInterface<std::tuple<uint8_t, Ending>> {};

TEST_P(SavedVectorTest, AVectorChangedDuringTheRunIsPutBack) {
  // Not a structured binding: clang 14's lambdas cannot capture one.
  const uint8_t number = std::get<0>(GetParam());
  const Ending ending = std::get<1>(GetParam());
  const FarPtr before = pc.vector(number);
  ASSERT_NE(before, FOREIGN_HANDLER);
  start();
  pc.set_vector(number, FOREIGN_HANDLER);
  const RunOutcome outcome = run_until_exit([&] {
    if (ending == Ending::HALT) halt_program(frame, 0);
    run_error(frame, ERR_REAL_OVERFLOW, reinterpret_cast<const void*>(&halt_program));
  });
  EXPECT_TRUE(outcome.terminated_with(ending == Ending::HALT ? 0 : ERR_REAL_OVERFLOW));
  EXPECT_EQ(pc.vector(number), before);
}

INSTANTIATE_TEST_SUITE_P(
    EachSavedVector, SavedVectorTest,
    ::testing::Combine(::testing::ValuesIn(DEFINED_SAVED_VECTORS),
                       ::testing::Values(Ending::HALT, Ending::RUN_ERROR)),
    [](const auto& row) {
      char name[32];
      std::snprintf(name, sizeof name, "Vector%02Xh%s", unsigned{std::get<0>(row.param)},
                    std::get<1>(row.param) == Ending::HALT ? "Halt" : "RunError");
      return std::string(name);
    });

}  // namespace
