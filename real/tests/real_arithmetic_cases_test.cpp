/*
 * Pins the exact bits and status of the four operations and of the tenfold at the edges of the
 * format. Rows of hex text are parsed, run through apply and compared with the expected result;
 * further tests check that a sum does not depend on operand order and that real_mul10 agrees with
 * real_mul by ten. The last test covers tenfolds past the top of the range, where real_mul10 has
 * no status to return and real_mul10_fits must give the warning.
 */
#include <gtest/gtest.h>

#include "real_testing/real_hex.h"

namespace {

enum class Op { ADD, SUB, MUL, DIV };

// Operands and results are six hex bytes, exponent byte first, so a row shows the exact bits that
// a decimal literal would hide.
struct Case {
  const char* what;
  Op op;
  const char* a;
  const char* b;
  const char* result;  // nullptr when the status is not REAL_OK
  uint16_t status = REAL_OK;
};

RealResult apply(Op op, Real6 a, Real6 b) {
  switch (op) {
    case Op::ADD: return real_add(a, b);
    case Op::SUB: return real_sub(a, b);
    case Op::MUL: return real_mul(a, b);
    case Op::DIV: return real_div(a, b);
  }
  // Reached only if op holds none of the four enumerators.
  return {};
}

// Exponent byte e with fraction f stands for (1 + f) * 2^(e - 129); the sign is the top bit of the
// last byte. TEN: 0x84 is 132, so 2^3, and 0x20 in the last byte adds a quarter: 8 * 1.25 = 10.
constexpr const char* ONE = "81 00 00 00 00 00";
constexpr const char* MINUS_ONE = "81 00 00 00 00 80";
constexpr const char* TWO = "82 00 00 00 00 00";
constexpr const char* HALF = "80 00 00 00 00 00";
constexpr const char* ZERO = "00 00 00 00 00 00";
// Exponent byte 0 alone makes a zero; the other bytes, sign bit included, are junk that shows
// which operand a zero rule handed back.
constexpr const char* JUNK_ZERO = "00 01 02 03 04 85";
constexpr const char* LARGEST = "FF FF FF FF FF 7F";
constexpr const char* THREE_QUARTERS = "80 00 00 00 00 40";
constexpr const char* ONE_AND_HALF = "81 00 00 00 00 40";
constexpr const char* TEN = "84 00 00 00 00 20";
// Cut, not nearest, so ten times it falls just short of one.
constexpr const char* TENTH = "7D CC CC CC CC 4C";

// The last place of 1 is 2^-39. Adding 2^-39 (0x5A = 90) shifts its 40-bit significand right by
// 129 - 90 = 39, which leaves one bit; 2^-40 shifts by 40 and vanishes. For products the exponent
// is e_a + e_b - 128: 2^126 * 1 gives 255 + 129 - 128 = 256 and overflows, although the product
// itself would fit.
const Case CASES[] = {
    // Alignment: `small` is cut to the last place of `large`.
    {"1 + 2^-39", Op::ADD, ONE, "5A 00 00 00 00 00", "81 01 00 00 00 00"},
    {"1 + 2^-40 returns large", Op::ADD, ONE, "59 00 00 00 00 00", ONE},
    {"1 - 2^-39", Op::SUB, ONE, "5A 00 00 00 00 00", "80 FE FF FF FF 7F"},
    {"1 - 2^-40", Op::SUB, ONE, "59 00 00 00 00 00", ONE},
    {"1 - (1 - 2^-40) loses small's low bit", Op::SUB, ONE, "80 FF FF FF FF 7F", "5A 00 00 00 00 00"},
    {"1 + -(1 - 2^-40)", Op::ADD, ONE, "80 FF FF FF FF FF", "5A 00 00 00 00 00"},
    {"1 + -(1 - 2^-40) swapped", Op::ADD, "80 FF FF FF FF FF", ONE, "5A 00 00 00 00 00"},
    {"1.5 + -1.75", Op::ADD, ONE_AND_HALF, "81 00 00 00 00 E0", "7F 00 00 00 00 80"},
    {"-1.75 + 1.5", Op::ADD, "81 00 00 00 00 E0", ONE_AND_HALF, "7F 00 00 00 00 80"},
    {"x - x", Op::SUB, "87 38 F0 EC 7E 1D", "87 38 F0 EC 7E 1D", ZERO},
    {"0 - 1", Op::SUB, ZERO, ONE, MINUS_ONE},
    {"0 - 1 keeps the junk of 1", Op::SUB, JUNK_ZERO, ONE, MINUS_ONE},
    {"1 - 0 returns a", Op::SUB, ONE, JUNK_ZERO, ONE},
    {"junk zero - junk zero returns a", Op::SUB, JUNK_ZERO, JUNK_ZERO, JUNK_ZERO},
    {"0 - -x flips only the sign bit", Op::SUB, ZERO, "87 38 F0 EC 7E 9D", "87 38 F0 EC 7E 1D"},
    // Zeros with junk bytes.
    {"1 + junk zero", Op::ADD, ONE, JUNK_ZERO, ONE},
    {"junk zero + 1", Op::ADD, JUNK_ZERO, ONE, ONE},
    {"junk zero + 0 returns a", Op::ADD, JUNK_ZERO, ZERO, JUNK_ZERO},
    {"0 + junk zero returns a", Op::ADD, ZERO, JUNK_ZERO, ZERO},
    // Overflow of a sum.
    {"largest + largest", Op::ADD, LARGEST, LARGEST, nullptr, REAL_STATUS_OVERFLOW},
    {"largest + one ulp", Op::ADD, LARGEST, "D8 00 00 00 00 00", nullptr, REAL_STATUS_OVERFLOW},
    {"largest + half an ulp", Op::ADD, LARGEST, "D7 00 00 00 00 00", LARGEST},
    {"-largest - largest", Op::SUB, "FF FF FF FF FF FF", LARGEST, nullptr, REAL_STATUS_OVERFLOW},
    // Subtraction that normalises below the range.
    {"2^-127 - 2^-128 * 1.5", Op::SUB, "02 00 00 00 00 00", "01 00 00 00 00 40", ZERO},
    {"2^-126 - 1.5 * 2^-127", Op::SUB, "03 00 00 00 00 00", "02 00 00 00 00 40", "01 00 00 00 00 00"},
    // Products: the exponent sum is tested before normalising.
    {"2^126 * 1", Op::MUL, "FF 00 00 00 00 00", ONE, nullptr, REAL_STATUS_OVERFLOW},
    {"2^125 * 1", Op::MUL, "FE 00 00 00 00 00", ONE, "FE 00 00 00 00 00"},
    {"2^125 * 2", Op::MUL, "FE 00 00 00 00 00", TWO, nullptr, REAL_STATUS_OVERFLOW},
    {"2^-128 * 1.5", Op::MUL, "01 00 00 00 00 00", ONE_AND_HALF, "01 00 00 00 00 40"},
    {"2^-128 * 0.75", Op::MUL, "01 00 00 00 00 00", THREE_QUARTERS, ZERO},
    {"2^-127 * 0.5", Op::MUL, "02 00 00 00 00 00", HALF, "01 00 00 00 00 00"},
    {"-1 * 0", Op::MUL, MINUS_ONE, ZERO, ZERO},
    {"0 * -1", Op::MUL, ZERO, MINUS_ONE, ZERO},
    {"junk zero * 1 returns a", Op::MUL, JUNK_ZERO, ONE, JUNK_ZERO},
    {"1 * junk zero", Op::MUL, ONE, JUNK_ZERO, ZERO},
    {"-1 * -1", Op::MUL, MINUS_ONE, MINUS_ONE, ONE},
    {"10 * 1/10", Op::MUL, TEN, TENTH, "80 FF FF FF FF 7F"},
    // Quotients are cut, never rounded up.
    {"1 / 3", Op::DIV, ONE, "82 00 00 00 00 40", "7F AA AA AA AA 2A"},
    {"2 / 3", Op::DIV, TWO, "82 00 00 00 00 40", "80 AA AA AA AA 2A"},
    {"1 / 10", Op::DIV, ONE, TEN, TENTH},
    {"-6 / 10", Op::DIV, "83 00 00 00 00 C0", TEN, "80 99 99 99 99 99"},
    {"1 / 0", Op::DIV, ONE, ZERO, nullptr, REAL_STATUS_DIVISION_BY_ZERO},
    {"0 / 0", Op::DIV, ZERO, ZERO, nullptr, REAL_STATUS_DIVISION_BY_ZERO},
    {"1 / junk zero", Op::DIV, ONE, JUNK_ZERO, nullptr, REAL_STATUS_DIVISION_BY_ZERO},
    {"0 / 1", Op::DIV, ZERO, ONE, ZERO},
    {"junk zero / 1 returns a", Op::DIV, JUNK_ZERO, ONE, JUNK_ZERO},
    {"largest / 0.5", Op::DIV, LARGEST, HALF, nullptr, REAL_STATUS_OVERFLOW},
    {"2^126 / 1", Op::DIV, "FF 00 00 00 00 00", ONE, "FF 00 00 00 00 00"},
    {"2^126 / 0.75", Op::DIV, "FF 00 00 00 00 00", THREE_QUARTERS, "FF AA AA AA AA 2A"},
    {"2^-128 / 1.5", Op::DIV, "01 00 00 00 00 00", ONE_AND_HALF, ZERO},
    {"2^-128 / 0.75", Op::DIV, "01 00 00 00 00 00", THREE_QUARTERS, "01 AA AA AA AA 2A"},
    {"2^-128 / 2^126", Op::DIV, "01 00 00 00 00 00", "FF 00 00 00 00 00", ZERO},
    {"2^126 / 2^-128", Op::DIV, "FF 00 00 00 00 00", "01 00 00 00 00 00", nullptr,
     REAL_STATUS_OVERFLOW},
};

TEST(RealArithmetic, EdgeCases) {
  for (const Case& c : CASES) {
    RealResult got = apply(c.op, real_hex(c.a), real_hex(c.b));
    // A failing row has no result text to parse, so it expects a default Real6 beside its status.
    RealResult want{c.result ? real_hex(c.result) : Real6{}, c.status};
    EXPECT_EQ(got, want) << c.what << ": " << c.a << " , " << c.b;
  }
}

// No zero is in the list, because a sum of two zeros returns its first operand, junk and all.
// LARGEST with itself overflows, so failing results are compared too.
TEST(RealArithmetic, AddIsCommutativeExceptForTwoZeros) {
  const char* values[] = {ONE, MINUS_ONE, "80 FF FF FF FF FF", "5A 00 00 00 00 00", LARGEST,
                          "01 00 00 00 00 40", "87 38 F0 EC 7E 1D"};
  for (const char* x : values)
    for (const char* y : values)
      EXPECT_EQ(real_add(real_hex(x), real_hex(y)), real_add(real_hex(y), real_hex(x)))
          << x << " + " << y;
}

struct Mul10Case {
  const char* what;
  const char* a;
  const char* result;
};

// 1.75 shows the carry: 1.75 * 1.25 = 2.1875 reaches 2, so it is halved to 1.09375 and the
// exponent becomes 129 + 3 + 1 = 133, which is 0x85; 0.09375 is 0x0C / 128.
const Mul10Case MUL10_CASES[] = {
    {"1", ONE, TEN},
    {"-1 gives +10", MINUS_ONE, TEN},
    {"zero", ZERO, ZERO},
    {"junk zero unchanged", JUNK_ZERO, JUNK_ZERO},
    {"2^123 stays in range", "FC 00 00 00 00 00", "FF 00 00 00 00 20"},
    {"1/10 truncates", TENTH, "80 FF FF FF FF 7F"},
    {"carry into the exponent", "81 00 00 00 00 60", "85 00 00 00 00 0C"},
    {"0.8: m + m/4 is exactly 2^40 and carries", "80 CD CC CC CC 4C", "84 00 00 00 00 00"},
    {"0.1: the same exact carry", "7D CD CC CC CC 4C", ONE},
};

TEST(RealMul10, Cases) {
  for (const Mul10Case& c : MUL10_CASES)
    EXPECT_EQ(hex(real_mul10(real_hex(c.a))), hex(real_hex(c.result))) << c.what;
}

// Every fraction here leaves the sign bit clear, which the comparison needs: real_mul10 drops the
// sign and real_mul keeps it. A significand from 1.6 up carries, so the 0x55 and 0x66 patterns
// carry and the 0x19 one, near 1.2, does not.
TEST(RealMul10, AgreesWithMulByTenBelowExponent252) {
  const uint8_t fractions[][5] = {{0, 0, 0, 0, 0},       {0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
                                  {1, 0, 0, 0, 0},       {0x55, 0x55, 0x55, 0x55, 0x55},
                                  {0, 0, 0, 0, 0x66},    {0x9A, 0x99, 0x99, 0x99, 0x19}};
  for (int e = 1; e <= 251; ++e) {
    for (const auto& f : fractions) {
      Real6 a{{static_cast<uint8_t>(e), f[0], f[1], f[2], f[3], f[4]}};
      RealResult by_mul = real_mul(a, real_hex(TEN));
      ASSERT_EQ(by_mul.status, REAL_OK) << hex(a);
      EXPECT_EQ(hex(real_mul10(a)), hex(by_mul.value)) << hex(a);
      EXPECT_TRUE(real_mul10_fits(a)) << hex(a);
    }
  }
  // From here on the two part: real_mul tests 252 + 132 - 128 = 256 and refuses, while the tenfold
  // of 2^123 only needs exponent 252 + 3 = 255.
  EXPECT_EQ(real_mul(real_hex("FC 00 00 00 00 00"), real_hex(TEN)).status, REAL_STATUS_OVERFLOW);
}

TEST(RealMul10, OutOfRangeIsDetectedAndNeverWraps) {
  EXPECT_TRUE(real_mul10_fits(real_hex("FC 00 00 00 00 00")));
  EXPECT_TRUE(real_mul10_fits(real_hex("FC FF FF FF FF 4B")));  // m + m/4 just below 2^40
  // 0x4D makes the significand about 1.602, just past 1.6, so the carry lifts the exponent from
  // 255 to 256.
  EXPECT_FALSE(real_mul10_fits(real_hex("FC 00 00 00 00 4D")));
  EXPECT_FALSE(real_mul10_fits(real_hex("FD 00 00 00 00 00")));
  EXPECT_FALSE(real_mul10_fits(real_hex(LARGEST)));
  // An out-of-range tenfold gives the largest real; a wrapped exponent byte of 256 would be 0 and
  // read as zero.
  EXPECT_EQ(hex(real_mul10(real_hex("FD 00 00 00 00 00"))), LARGEST);
}

}  // namespace
