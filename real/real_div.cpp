#include "divide_wide.h"
#include "real6_parts.h"

RealResult real_div(Real6 a, Real6 b) {
  if (real_is_zero(b)) return real_failure(REAL_STATUS_DIVISION_BY_ZERO);
  if (real_is_zero(a)) return real_ok(a);

  UnpackedReal x = unpack_real(a);
  UnpackedReal y = unpack_real(b);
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
  return real_ok(pack_real(exponent, x.negative != y.negative, m));
}
