#pragma once
#include "divide_wide.h"
#include "real6_core.h"

namespace real6_core {

// The steps of real_div on the 48-bit form. `quotient(m_a, scale)` gives
// floor(m_a * 2^scale / m_b), scale 39 or 40: a hardware divide for any
// divisor, a reciprocal for the fixed powers of ten of the decimal scaling.
template <typename Quotient>
[[gnu::always_inline]] inline RealResult div_steps(uint64_t a_bits, uint64_t b_bits,
                                                   Quotient quotient) {
  if (real_bits_zero(b_bits)) return real_failure(REAL_STATUS_DIVISION_BY_ZERO);
  if (real_bits_zero(a_bits)) return result_from_bits(a_bits);

  UnpackedReal x = unpack_real(a_bits);
  UnpackedReal y = unpack_real(b_bits);
  int exponent = x.exponent - y.exponent + EXPONENT_HALF;
  if (exponent < 0) return real_zero();
  if (exponent > EXPONENT_MAX) return real_failure(REAL_STATUS_OVERFLOW);

  int scale = 40;
  if (x.significand >= y.significand) {
    scale = 39;
    if (++exponent > EXPONENT_MAX) return real_failure(REAL_STATUS_OVERFLOW);
  }
  uint64_t m = quotient(x.significand, scale);
  if (exponent == 0) return real_zero();
  return result_from_bits(pack_real(exponent, x.negative != y.negative, m));
}

[[gnu::always_inline]] inline RealResult div_bits(uint64_t a_bits, uint64_t b_bits) {
  uint64_t divisor = unpack_real(b_bits).significand;
  return div_steps(a_bits, b_bits, [divisor](uint64_t m_a, int scale) {
    // Numerator m_a * 2^scale as a 128-bit pair; its high half is below
    // 2^17, far below the 40-bit divisor.
    return divide_wide(m_a >> (64 - scale), m_a << scale, divisor);
  });
}

}  // namespace real6_core
