#pragma once
#include "real/core/real_bits.h"
#include "real/core/wide_integer.h"

namespace real6_core {

// a / b on the 48-bit form, cut toward zero. `quotient(m_a, scale)` gives
// floor(m_a * 2^scale / m_b), scale 39 or 40: a hardware divide for any
// divisor (div_bits), a reciprocal for the fixed powers of ten of the
// decimal scaling.
template <typename Quotient>
[[gnu::always_inline]] inline RealResult div_steps(uint64_t a, uint64_t b, Quotient quotient) {
  // Zero rules: a zero b fails, a zero a returns a byte for byte.
  if (real_bits_zero(b)) return real_failure(REAL_STATUS_DIVISION_BY_ZERO);
  if (real_bits_zero(a)) return result_from_bits(a);

  UnpackedReal x = unpack_real(a);
  UnpackedReal y = unpack_real(b);

  // Exponent tests; a quotient of significands of 1 or more (scale 39)
  // raises the exponent by one.
  int exponent = x.exponent - y.exponent + EXPONENT_HALF;
  if (exponent < 0) return real_zero();
  if (exponent > EXPONENT_MAX) return real_failure(REAL_STATUS_OVERFLOW);
  int scale = 40;
  if (x.significand >= y.significand) {
    scale = 39;
    if (++exponent > EXPONENT_MAX) return real_failure(REAL_STATUS_OVERFLOW);
  }

  // Integer core: 40 quotient bits, the hidden bit set; the underflow test
  // after it (before it, gcc makes slower code of the decimal scaling).
  uint64_t m = quotient(x.significand, scale);
  if (exponent == 0) return real_zero();

  return result_from_bits(pack_real(exponent, x.negative != y.negative, m));
}

[[gnu::always_inline]] inline RealResult div_bits(uint64_t a, uint64_t b) {
  uint64_t divisor = unpack_real(b).significand;
  return div_steps(a, b, [divisor](uint64_t m_a, int scale) {
    // The numerator m_a * 2^scale has a high half below 2^17, far below the
    // 40-bit divisor.
    return wide_quotient(wide_shift_left(m_a, scale), divisor);
  });
}

}  // namespace real6_core

[[gnu::always_inline]] inline RealResult real_div(Real6 a, Real6 b) {
  using namespace real6_core;
  return div_bits(real_bits(a), real_bits(b));
}
