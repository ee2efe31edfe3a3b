// The decimal scaling divides by its fixed powers of ten through a
// reciprocal: the quotients must be those of the hardware divide.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "real/core/powers_of_ten.h"
#include "real/core/real_div.h"
#include "real/core/reciprocal_quotient.h"
#include "real/core/scale_by_power_of_ten.h"
#include "real/core/wide_integer.h"
#include "real_testing/real_hex.h"

namespace {

using namespace real6_core;  // the powers and the 48-bit form

uint64_t plain_quotient(uint64_t m_a, int scale, uint64_t divisor) {
  return wide_quotient(wide_shift_left(m_a, scale), divisor);
}

// Dividends where an estimate one short would show: the ends of the range,
// the divisor and its neighbours, and numerators just below and at each
// multiple of the divisor near the ends.
std::vector<uint64_t> edge_dividends(uint64_t divisor) {
  std::vector<uint64_t> out = {SIGNIFICAND_HIDDEN_BIT, SIGNIFICAND_HIDDEN_BIT + 1,
                               SIGNIFICAND_CARRY - 1, SIGNIFICAND_CARRY - 2,
                               divisor, divisor - 1, divisor + 1};
  for (int scale : {39, 40}) {
    for (uint64_t q : {SIGNIFICAND_HIDDEN_BIT, SIGNIFICAND_HIDDEN_BIT + 1, SIGNIFICAND_CARRY - 1}) {
      // the smallest m_a with m_a * 2^scale >= q * divisor, and one below
      const Uint128 product = wide_product(q, divisor);
      const bool inexact = (product.low & ((uint64_t{1} << scale) - 1)) != 0;
      const uint64_t m = wide_shift_right(product, scale) + (inexact ? 1 : 0);
      out.push_back(m);
      out.push_back(m - 1);
    }
  }
  return out;
}

TEST(ReciprocalQuotient, MatchesTheDivideForEveryPowerOfTen) {
  std::mt19937_64 rng(20261222);
  for (int a = 0; a < POWER_OF_TEN_COUNT; ++a) {
    Reciprocal r = POWERS_OF_TEN[a].reciprocal;
    ASSERT_EQ(r.divisor, unpack_real(POWERS_OF_TEN[a].bits).significand) << a;
    std::vector<uint64_t> dividends = edge_dividends(r.divisor);
    for (int i = 0; i < 20000; ++i) dividends.push_back(SIGNIFICAND_HIDDEN_BIT | (rng() & FRACTION_MASK));
    for (uint64_t m_a : dividends) {
      if (m_a < SIGNIFICAND_HIDDEN_BIT || m_a >= SIGNIFICAND_CARRY) continue;
      // the scale the division picks, so that the quotient has 40 bits
      int scale = m_a >= r.divisor ? 39 : 40;
      ASSERT_EQ(reciprocal_quotient(m_a, scale, r), plain_quotient(m_a, scale, r.divisor))
          << "10^" << a << " m_a " << std::hex << m_a;
    }
  }
}

TEST(ReciprocalQuotient, EveryDivisorOfTheRangeEnds) {
  // Divisors at both ends of [2^39, 2^40), where the reciprocal is largest
  // and smallest.
  for (uint64_t divisor : {SIGNIFICAND_HIDDEN_BIT, SIGNIFICAND_HIDDEN_BIT + 1,
                           SIGNIFICAND_CARRY - 1, SIGNIFICAND_CARRY - 2, uint64_t{0xCCCCCCCCCD}}) {
    Reciprocal r = reciprocal_of(divisor);
    for (uint64_t m_a : edge_dividends(divisor)) {
      int scale = m_a >= divisor ? 39 : 40;
      EXPECT_EQ(reciprocal_quotient(m_a, scale, r), plain_quotient(m_a, scale, divisor))
          << std::hex << divisor << " " << m_a;
    }
  }
}

TEST(PowersOfTen, AreTheTableEntriesTimesTenTruncated) {
  for (int a = 0; a < POWER_OF_TEN_COUNT; ++a) {
    Real6 power = POWER_OF_TEN_TABLE[a / POWER_OF_TEN_STEP];
    for (int r = a % POWER_OF_TEN_STEP; r > 0; --r) power = real_mul10(power);
    EXPECT_EQ(hex(real_from_bits(POWERS_OF_TEN[a].bits)), hex(power)) << a;
  }
}

TEST(ScaleByPowerOfTen, DividesAsRealDivByThePower) {
  std::mt19937_64 rng(7);
  for (int a = 1; a < POWER_OF_TEN_COUNT; ++a) {
    Real6 power = real_from_bits(POWERS_OF_TEN[a].bits);
    for (int i = 0; i < 2000; ++i) {
      Real6 v = real_from_bits(rng() & REAL_BITS_MASK);
      RealResult expected = real_div(v, power);
      Real6 scaled = v;
      ASSERT_TRUE(scale_by_power_of_ten(scaled, -a));
      ASSERT_EQ(hex(scaled), hex(expected.status == REAL_OK ? expected.value : Real6{}))
          << hex(v) << " / 10^" << a;
    }
  }
}

}  // namespace
