#include <bit>

#include "real6_parts.h"

RealResult real_add(Real6 a, Real6 b) {
  // Zero rules: a zero operand returns the other one byte for byte.
  if (real_is_zero(b)) return real_ok(a);
  if (real_is_zero(a)) return real_ok(b);

  // L has the larger exponent; on a tie it is b.
  bool a_larger = a.bytes[0] > b.bytes[0];
  Real6 large_value = a_larger ? a : b;
  UnpackedReal large = unpack_real(large_value);
  UnpackedReal small = unpack_real(a_larger ? b : a);
  int shift = large.exponent - small.exponent;
  if (shift >= SIGNIFICAND_BITS) return real_ok(large_value);

  // The shortened S: bits shifted out are gone before the sum.
  uint64_t small_m = small.significand >> shift;
  int exponent = large.exponent;
  bool negative = large.negative;
  uint64_t m;
  if (large.negative == small.negative) {
    m = large.significand + small_m;
    if (m >= SIGNIFICAND_CARRY) {
      m >>= 1;
      if (++exponent > EXPONENT_MAX) return real_failure(REAL_STATUS_OVERFLOW);
    }
  } else {
    if (small_m > large.significand) {  // only when shift is 0
      m = small_m - large.significand;
      negative = small.negative;
    } else {
      m = large.significand - small_m;
    }
    if (m == 0) return real_zero();
    int normalise = std::countl_zero(m) - (64 - SIGNIFICAND_BITS);
    exponent -= normalise;
    if (exponent <= 0) return real_zero();
    m <<= normalise;
  }
  return real_ok(pack_real(exponent, negative, m));
}
