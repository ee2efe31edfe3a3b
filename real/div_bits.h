#pragma once
#include "divide_wide.h"
#include "real6_parts.h"

// The steps of real_div on the 48-bit form, shared with the decimal scaling
// so that a quotient by a power of ten needs no call and no trip through
// memory.
[[gnu::always_inline]] inline RealResult div_bits(uint64_t a_bits, uint64_t b_bits) {
  if (real_bits_zero(b_bits)) return real_failure(REAL_STATUS_DIVISION_BY_ZERO);
  if (real_bits_zero(a_bits)) return result_from_bits(a_bits);

  UnpackedReal x = unpack_real(a_bits);
  UnpackedReal y = unpack_real(b_bits);
  int exponent = x.exponent - y.exponent + EXPONENT_HALF;
  if (exponent < 0) return real_zero();
  if (exponent > EXPONENT_MAX) return real_failure(REAL_STATUS_OVERFLOW);

  // Numerator m_a * 2^39 or m_a * 2^40 as a 128-bit pair; its high half is
  // below 2^17, far below the 40-bit divisor.
  int scale = 40;
  if (x.significand >= y.significand) {
    scale = 39;
    if (++exponent > EXPONENT_MAX) return real_failure(REAL_STATUS_OVERFLOW);
  }
  uint64_t m = divide_wide(x.significand >> (64 - scale), x.significand << scale, y.significand);
  if (exponent == 0) return real_zero();
  return result_from_bits(pack_real(exponent, x.negative != y.negative, m));
}
