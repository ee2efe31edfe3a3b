#pragma once
#include "real/core/real_bits.h"

namespace real6_core {

// 10|a| = 8 * (|a| + |a|/4): the exponent of the tenfold, which may pass
// 255, and its significand.
struct Tenfold {
  int exponent;
  uint64_t significand;
};

// The integer core of a non-zero x, and the exponent that the test after it
// needs: only the core's carry decides the exponent.
constexpr Tenfold tenfold(UnpackedReal x) {
  uint64_t m = x.significand + (x.significand >> 2);
  int exponent = x.exponent + 3;
  if (m >= SIGNIFICAND_CARRY) {  // m + m/4 of exactly 2^40 carries too (0.8)
    m >>= 1;
    ++exponent;
  }
  return {exponent, m};
}

// real_mul10 on the 48-bit form, for a non-zero value whose tenfold is in
// range; the result is positive.
constexpr uint64_t mul10_bits(uint64_t bits) {
  Tenfold t = tenfold(unpack_real(bits));
  return pack_real(t.exponent, false, t.significand);
}

}  // namespace real6_core

// Whether real_mul10 of a stays within the exponent range.
inline bool real_mul10_fits(Real6 a) {
  using namespace real6_core;
  uint64_t bits = real_bits(a);
  return real_bits_zero(bits) || tenfold(unpack_real(bits)).exponent <= EXPONENT_MAX;
}

// 10 * |a|, truncated. No error path: the tenfold must be in range (see
// real_mul10_fits).
inline Real6 real_mul10(Real6 a) {
  using namespace real6_core;
  uint64_t bits = real_bits(a);

  // Zero rule: a zero a is returned unchanged.
  if (real_bits_zero(bits)) return a;

  // Integer core and exponent test. No caller passes a value whose tenfold
  // is out of range; should one come, it gets the largest value instead of
  // a wrapped exponent.
  const Tenfold t = tenfold(unpack_real(bits));
  if (t.exponent > EXPONENT_MAX)
    return real_from_bits(pack_real(EXPONENT_MAX, false, SIGNIFICAND_CARRY - 1));

  return real_from_bits(pack_real(t.exponent, false, t.significand));
}
