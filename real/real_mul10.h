#pragma once
#include "mul10_bits.h"

// Whether real_mul10 of a stays within the exponent range.
inline bool real_mul10_fits(Real6 a) {
  using namespace real6_core;
  uint64_t bits = real_bits(a);
  return real_bits_zero(bits) || tenfold(bits).exponent <= EXPONENT_MAX;
}

// 10 * |a|, truncated; a zero a is returned unchanged. No error path: the
// tenfold must be in range (see real_mul10_fits).
inline Real6 real_mul10(Real6 a) {
  using namespace real6_core;
  uint64_t bits = real_bits(a);
  if (real_bits_zero(bits)) return a;
  // No caller passes a value whose tenfold is out of range; should one come,
  // it gets the largest value instead of a wrapped exponent.
  const Tenfold t = tenfold(bits);
  if (t.exponent > EXPONENT_MAX)
    return real_from_bits(pack_real(EXPONENT_MAX, false, SIGNIFICAND_CARRY - 1));
  return real_from_bits(pack_real(t.exponent, false, t.significand));
}
