/*
 * Checks the deviate on two levels: normal_deviate_result for its values, seeds and status, and
 * the shared steps, driven by RecordingOps, for the order and number of their operations. The
 * expected values of the program's run are given as bytes, so a result that is off in its last bit
 * fails even where the printed field would agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "generator/normal_deviate_result.h"
#include "generator/normal_deviate_steps.h"
#include "generator/random_numbers.h"
#include "real/real_text.h"
#include "real_testing/real_hex.h"

namespace {

const Real6 MEAN = real_hex("87 00 00 00 00 48");  // 100.0
const Real6 SD = real_hex("84 00 00 00 00 20");    // 10.0

struct DeviateRow {
  uint32_t seed_after;
  const char* value;
  const char* field;  // width 6, 2 decimals
};

// One seed runs through all the rows: each starts from the seed_after of the row before it, so
// their order matters.
const DeviateRow PROGRAM_RUN[] = {
    {0x798C1A94, "87 38 F0 EC 7E 1D", " 78.75"}, {0x4E800B68, "87 78 9C B9 5F 4C", "102.19"},
    {0xF9F9467C, "87 B8 9C A2 06 45", " 98.51"}, {0xA6917FD0, "87 F8 30 8A 41 35", " 90.63"},
    {0x4BB2AB64, "87 38 99 86 97 62", "113.30"}, {0xFD2AFD38, "87 78 15 22 F1 5B", "109.97"},
    {0xA100E94C, "87 B8 E5 9A 54 56", "107.17"}, {0x7F8723A0, "87 F8 49 23 F6 32", " 89.48"},
    {0x61B0A034, "87 38 82 21 DC 30", " 88.43"}, {0x31A49308, "87 78 CE 6F 57 30", " 88.17"},
};

TEST(NormalDeviate, TheTenValuesOfTheProgram) {
  uint32_t rand_seed = 0;
  for (const DeviateRow& row : PROGRAM_RUN) {
    RealResult r = normal_deviate_result(rand_seed, MEAN, SD);
    ASSERT_EQ(r.status, REAL_OK);
    EXPECT_EQ(hex(r.value), row.value);
    EXPECT_EQ(rand_seed, row.seed_after);
    RealField f = real_field_text(r.value, 6, 2);
    // The padding comes back as a count apart from the text: 78.75 in width 6 is one space and
    // five characters.
    EXPECT_EQ(std::string(f.spaces, ' ') + std::string(f.text.chars, f.text.length), row.field);
  }
}


// With mean 100 and sd 10 no step drops a bit: each value is
// 10 * (s1 + ... + s12) / 2^32 - 60 + 100 exactly.
TEST(NormalDeviate, WithTheProgramArgumentsNoBitIsLost) {
  uint32_t rand_seed = 0xCAFEBABE;
  for (int i = 0; i < 5000; ++i) {
    uint32_t shadow = rand_seed;
    // Twelve 32-bit states add up to less than 2^36, well inside the 53 bits of a double, so this
    // sum is exact and the comparison below can ask for equality.
    double states = 0;
    for (int d = 0; d < DEVIATE_DRAWS; ++d) states += next_seed(shadow);
    RealResult r = normal_deviate_result(rand_seed, MEAN, SD);
    ASSERT_EQ(r.status, REAL_OK);
    ASSERT_EQ(rand_seed, shadow);
    ASSERT_EQ(real_to_double(r.value), 10 * (std::ldexp(states, -32) - 6) + 100) << hex(r.value);
  }
}

struct OverflowCase {
  const char* what;
  const char* mean;
  const char* sd;
};

// In the second row the negative sd times the negative sum gives p of about +2^121, so the
// multiplication passes and only adding the largest mean, just under 2^127, overflows.
const OverflowCase OVERFLOWS[] = {
    {"sd * sum", "87 00 00 00 00 48", "FF FF FF FF FF 7F"},
    {"p + mean", "FF FF FF FF FF 7F", "F9 00 00 00 00 80"},  // sd -2^120, first sum -2.125
};

TEST(NormalDeviate, OverflowGives205) {
  for (const OverflowCase& c : OVERFLOWS) {
    uint32_t rand_seed = 0;
    RealResult r = normal_deviate_result(rand_seed, real_hex(c.mean), real_hex(c.sd));
    EXPECT_EQ(r.status, REAL_STATUS_OVERFLOW) << c.what;
    EXPECT_EQ(hex(r.value), "00 00 00 00 00 00") << c.what;
  }
}

// What the steps ask of their operations, in order, for the program's own
// instantiation as much as for the core one.
struct RecordingOps {
  std::vector<std::string> calls;
  int fail_at = -1;  // index of the call that fails

  Real6 record(const char* name, Real6 a, Real6 b, RealResult r) {
    calls.push_back(std::string(name) + " " + hex(a) + " , " + hex(b));
    return r.value;
  }
  Real6 add(Real6 a, Real6 b) { return record("add", a, b, real_add(a, b)); }
  Real6 mul(Real6 a, Real6 b) { return record("mul", a, b, real_mul(a, b)); }
  // Failure is simulated by fail_at alone, as record drops the real status: with 5 this turns true
  // once the sixth call is recorded, with -1 it stays false.
  bool failed() const { return fail_at >= 0 && static_cast<int>(calls.size()) > fail_at; }
};

TEST(NormalDeviateSteps, OperandOrder) {
  RecordingOps ops;
  uint32_t rand_seed = 0;
  Real6 value = normal_deviate_steps(ops, rand_seed, MEAN, SD);
  ASSERT_EQ(ops.calls.size(), 14u);
  // Seed 0 steps to state 1, so u is 2^-32 (exponent byte 0x61 = 97, and 97 - 129 = -32), while
  // the sum still holds its start, -6.
  EXPECT_EQ(ops.calls[0], "add 61 00 00 00 00 00 , 83 00 00 00 00 C0");  // u + sum
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(ops.calls[i].substr(0, 3), "add");
  EXPECT_EQ(ops.calls[12].substr(0, 22), "mul 84 00 00 00 00 20 ");  // sd * sum
  EXPECT_EQ(ops.calls[13].substr(0, 4), "add ");
  // Six bytes print as 17 characters, twelve digits and five spaces, so the tail is the second
  // operand.
  EXPECT_EQ(ops.calls[13].substr(ops.calls[13].size() - 17), "87 00 00 00 00 48");  // p + mean
  EXPECT_EQ(hex(value), "87 38 F0 EC 7E 1D");
}

TEST(NormalDeviateSteps, StopAtTheFirstFailure) {
  // Calls 0 and 5 are additions of a draw, 12 is the multiplication and 13 the final addition.
  for (int fail_at : {0, 5, 12, 13}) {
    RecordingOps ops;
    ops.fail_at = fail_at;
    uint32_t rand_seed = 0;
    normal_deviate_steps(ops, rand_seed, MEAN, SD);
    EXPECT_EQ(static_cast<int>(ops.calls.size()), fail_at + 1) << fail_at;
  }
}

}  // namespace
