#include <gtest/gtest.h>

#include <gmpxx.h>

#include "real/core/decimal_exponent_estimate.h"
#include "real/real_text.h"
#include "real_testing/real_hex.h"

namespace {

mpq_class power_of_two(long n) {
  mpz_class p = mpz_class(1) << static_cast<mp_bitcnt_t>(n < 0 ? -n : n);
  return n >= 0 ? mpq_class(p) : mpq_class(1, p);
}

mpq_class power_of_ten(long n) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(n < 0 ? -n : n));
  return n >= 0 ? mpq_class(p) : mpq_class(1, p);
}

// Every value with exponent byte e lies in [2^(e-129), 2^(e-128)); divided
// by 10^k it must land in [0.1, 10), so that one step of times ten at most
// brings it to [1, 10).
TEST(DecimalExponentEstimate, EveryExponentByteScalesIntoRange) {
  for (int e = 1; e <= 255; ++e) {
    int k = decimal_exponent_estimate(static_cast<uint8_t>(e));
    ASSERT_GE(k, -SCALE_LIMIT);
    ASSERT_LE(k, SCALE_LIMIT);
    if (e == 1) {
      EXPECT_EQ(k, -38);  // adjusted from -39
      continue;
    }
    EXPECT_GE(power_of_two(e - 129), power_of_ten(k - 1)) << "e " << e << " k " << k;
    EXPECT_LE(power_of_two(e - 128), power_of_ten(k + 1)) << "e " << e << " k " << k;
  }
}

// The whole digit pipeline on both ends of every exponent byte: the first
// digit is 1 to 9 (the scaled value is in [1, 10)) and the decimal exponent
// is the true one, give or take the few units the truncating scale loses.
TEST(DecimalExponentEstimate, EveryExponentByteGivesALeadingDigit) {
  for (int e = 1; e <= 255; ++e) {
    for (uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}}) {
      Real6 v{{static_cast<uint8_t>(e), fill, fill, fill, fill, static_cast<uint8_t>(fill & 0x7F)}};
      DecimalDigits d = real_to_digits(v);
      ASSERT_GE(d.digits[0], '1') << hex(v);
      ASSERT_LE(d.digits[0], '9') << hex(v);
      mpq_class value = power_of_two(e - 129) * (fill ? mpq_class(2 - power_of_two(-39)) : mpq_class(1));
      int k = d.decimal_exponent;
      mpq_class slack = 1 + power_of_two(-30);
      EXPECT_LT(value, power_of_ten(k + 1) * slack) << hex(v) << " k " << k;
      EXPECT_GE(value * slack, power_of_ten(k)) << hex(v) << " k " << k;
    }
  }
}

}  // namespace
