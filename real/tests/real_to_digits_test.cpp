/*
 * Checks the twelve decimal digits and the exponent made from a Real6 against literals, for
 * ordinary values, zeros and both ends of the range.
 */
#include <gtest/gtest.h>

#include <string>

#include "real/real_text.h"
#include "real_exact/nearest_real.h"
#include "real_testing/real_hex.h"

namespace {

struct DigitsCase {
  const char* what;
  Real6 value;
  const char* digits;
  // The power of ten of the first digit: 787479014461 with 1 reads as 78.7479014461.
  int decimal_exponent;
};

// A first byte of 0 makes the value zero whatever the other five hold, so the junk case expects
// the same digits as Real6{}.
const DigitsCase CASES[] = {
    {"first program value", real_hex("87 38 F0 EC 7E 1D"), "787479014461", 1},
    {"its negative reads the magnitude", real_hex("87 38 F0 EC 7E 9D"), "787479014461", 1},
    {"12.625 scales just below the tie", nearest_real("12.625"), "126249999999", 1},
    {"0.005", nearest_real("0.005"), "500000000000", -3},
    {"zero", Real6{}, "000000000000", 0},
    {"zero with junk", real_hex("00 01 02 03 04 85"), "000000000000", 0},
    {"1", real_hex("81 00 00 00 00 00"), "100000000000", 0},
    {"largest", real_hex("FF FF FF FF FF 7F"), "170141183460", 38},
    {"smallest", real_hex("01 00 00 00 00 00"), "293873587705", -39},
};

TEST(RealToDigits, Cases) {
  for (const DigitsCase& c : CASES) {
    DecimalDigits d = real_to_digits(c.value);
    EXPECT_EQ(std::string(d.digits), c.digits) << c.what;
    EXPECT_EQ(d.decimal_exponent, c.decimal_exponent) << c.what;
    EXPECT_EQ(d.digits[DIGIT_COUNT], '\0') << c.what;
  }
}

}  // namespace
