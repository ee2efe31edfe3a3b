#pragma once
#include "real/core/powers_of_ten.h"
#include "real/core/real_bits.h"
#include "real/core/real_div.h"
#include "real/core/real_mul.h"

namespace real6_core {

// The scaling on the 48-bit form, n within -38..38; the same truncated
// result as real_mul or real_div by the power, its divisions by the power's
// reciprocal.
[[gnu::always_inline]] inline uint64_t scale_bits(uint64_t bits, int n) {
  if (n >= 0) return result_value_bits(mul_bits(bits, POWERS_OF_TEN[n].bits));
  const PowerOfTen& power = POWERS_OF_TEN[-n];
  Reciprocal r = power.reciprocal;
  return result_value_bits(div_steps(bits, power.bits, [r](uint64_t m_a, int scale) {
    return reciprocal_quotient(m_a, scale, r);
  }));
}

}  // namespace real6_core

// value * 10^n (n >= 0) or value / 10^-n; false, value untouched, outside
// -38..38.
inline bool scale_by_power_of_ten(Real6& value, int n) {
  using namespace real6_core;
  if (n < -SCALE_LIMIT || n > SCALE_LIMIT) return false;
  value = real_from_bits(scale_bits(real_bits(value), n));
  return true;
}
