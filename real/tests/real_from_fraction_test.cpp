#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "real_testing/real_hex.h"

namespace {

TEST(RealFromFraction, ZeroAndTheEnds) {
  EXPECT_EQ(hex(real_from_fraction(0)), "00 00 00 00 00 00");
  EXPECT_EQ(hex(real_from_fraction(1)), "61 00 00 00 00 00");
  EXPECT_EQ(hex(real_from_fraction(0x80000000u)), "80 00 00 00 00 00");
  EXPECT_EQ(hex(real_from_fraction(0xFFFFFFFFu)), "80 00 FF FF FF 7F");
}

// Every leading-zero count, with its lowest bit alone and all bits below it
// set: each value is n / 2^32 exactly, positive.
TEST(RealFromFraction, ExactForEveryShift) {
  for (int top = 0; top < 32; ++top) {
    const uint32_t single = uint32_t{1} << top;
    for (uint32_t n : {single, single | (single - 1)}) {
      const Real6 v = real_from_fraction(n);
      EXPECT_EQ(real_to_double(v), std::ldexp(static_cast<double>(n), -32)) << std::hex << n;
      EXPECT_EQ(v.bytes[5] & 0x80, 0) << std::hex << n;
    }
  }
}

}  // namespace
