#include "real6_parts.h"

bool real_mul10_fits(Real6 a) {
  if (real_is_zero(a)) return true;
  UnpackedReal x = unpack_real(a);
  uint64_t m = x.significand + (x.significand >> 2);
  return x.exponent + 3 + (m >= SIGNIFICAND_CARRY ? 1 : 0) <= EXPONENT_MAX;
}

Real6 real_mul10(Real6 a) {
  if (real_is_zero(a)) return a;

  // 10a = 8 * (a + a/4); the sign is not looked at.
  UnpackedReal x = unpack_real(a);
  uint64_t m = x.significand + (x.significand >> 2);
  int exponent = x.exponent + 3;
  if (m >= SIGNIFICAND_CARRY) {
    m >>= 1;
    ++exponent;
  }
  // No caller passes a value whose tenfold is out of range; should one come,
  // it gets the largest value instead of a wrapped exponent.
  if (exponent > EXPONENT_MAX) return pack_real(EXPONENT_MAX, false, SIGNIFICAND_CARRY - 1);
  return pack_real(exponent, false, m);
}
