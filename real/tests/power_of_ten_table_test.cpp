/*
 * Checks the stored powers of ten against separately computed nearest reals, then tests scaling by
 * a power of ten for its truncation, its limits of -38 and 38 and its failure result. Scaling
 * changes its argument in place and returns a bool, so value is set again before each call. Values
 * are compared as hex text, so a single differing bit fails and shows in the message.
 */
#include <gtest/gtest.h>

#include <string>

#include "real/core/power_of_ten_table.h"
#include "real/core/scale_by_power_of_ten.h"
#include "real_exact/nearest_real.h"
#include "real_testing/real_hex.h"

namespace {

TEST(PowerOfTenTable, EachEntryIsTheRealNearestToItsPower) {
  for (int i = 0; i < POWER_OF_TEN_ENTRIES; ++i) {
    std::string power = "1e" + std::to_string(POWER_OF_TEN_STEP * i);
    EXPECT_EQ(hex(POWER_OF_TEN_TABLE[i]), hex(nearest_real(power.c_str()))) << power;
  }
}

TEST(PowerOfTenTable, ExactUpToTenToTheSixteen) {
  // 10^16 needs 54 - 16 = 38 significant bits: it fits in 40.
  Real6 power = POWER_OF_TEN_TABLE[0];
  for (int n = 1; n <= 16; ++n) {
    power = real_mul10(power);
    if (n % POWER_OF_TEN_STEP == 0) {
      EXPECT_EQ(hex(power), hex(POWER_OF_TEN_TABLE[n / 4])) << n;
    }
  }
}

TEST(ScaleByPowerOfTen, BuildsPowersByTruncatingTimesTen) {
  Real6 one = POWER_OF_TEN_TABLE[0];
  Real6 value = one;
  ASSERT_TRUE(scale_by_power_of_ten(value, 2));
  EXPECT_EQ(hex(value), "87 00 00 00 00 48");
  value = one;
  // One tenth is cut, not rounded: the nearest real would have CD, not CC, as its lowest fraction
  // byte.
  ASSERT_TRUE(scale_by_power_of_ten(value, -1));
  EXPECT_EQ(hex(value), "7D CC CC CC CC 4C");
  // 10^38 is 10^36 times ten twice, each cut. (1.0 * 10^38 itself would
  // overflow: the exponent sum is 256 before normalising.)
  Real6 smallest = real_hex("01 00 00 00 00 00");
  value = smallest;
  ASSERT_TRUE(scale_by_power_of_ten(value, 38));
  Real6 power = real_mul10(real_mul10(POWER_OF_TEN_TABLE[9]));
  EXPECT_EQ(hex(power), "FF B4 50 99 76 16");
  EXPECT_EQ(hex(value), hex(real_mul(smallest, power).value));
  value = real_hex("01 00 00 00 00 00");
  // 2^-128 / 10^38 is far below the smallest real; the call still succeeds and leaves zero.
  ASSERT_TRUE(scale_by_power_of_ten(value, -38));
  EXPECT_EQ(hex(value), "00 00 00 00 00 00");
  value = POWER_OF_TEN_TABLE[9];
  ASSERT_TRUE(scale_by_power_of_ten(value, -36));
  EXPECT_EQ(hex(value), hex(one));
}

TEST(ScaleByPowerOfTen, OutsideTheRangeFailsAndLeavesTheValue) {
  for (int n : {39, -39, 1000, -32768}) {
    Real6 value = real_hex("87 38 F0 EC 7E 1D");
    EXPECT_FALSE(scale_by_power_of_ten(value, n)) << n;
    EXPECT_EQ(hex(value), "87 38 F0 EC 7E 1D") << n;
  }
}

}  // namespace
