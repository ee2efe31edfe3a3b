#pragma once
#include "div_bits.h"
#include "mul_bits.h"
#include "power_of_ten_bits.h"
#include "real6_parts.h"

// scale_by_power_of_ten on the 48-bit form, n within -38..38; the same
// truncated result as real_mul or real_div by the power.
[[gnu::always_inline]] inline uint64_t scale_bits(uint64_t bits, int n) {
  if (n >= 0) return result_value_bits(mul_bits(bits, POWERS_OF_TEN[n].bits));
  const PowerOfTen& power = POWERS_OF_TEN[-n];
  Reciprocal r = power.reciprocal;
  return result_value_bits(div_steps(bits, power.bits, [r](uint64_t m_a, int scale) {
    return reciprocal_quotient(m_a, scale, r);
  }));
}
