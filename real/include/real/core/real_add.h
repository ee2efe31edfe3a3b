#pragma once
#include <bit>

#include "real/core/real_bits.h"

namespace real6_core {

// a + b on the 48-bit form, cut toward zero; real_sub calls it with b's sign
// flipped, so that a subtraction costs no second call.
[[gnu::always_inline]] inline RealResult add_bits(uint64_t a, uint64_t b) {
  // Zero rules: a zero operand returns the other one byte for byte.
  if (real_bits_zero(b)) return result_from_bits(a);
  if (real_bits_zero(a)) return result_from_bits(b);

  // `large` has the larger exponent, on a tie it is b.
  bool a_larger = (a & 0xFF) > (b & 0xFF);
  uint64_t large_bits = a_larger ? a : b;
  UnpackedReal large = unpack_real(large_bits);
  UnpackedReal small = unpack_real(a_larger ? b : a);

  // Exponent test: a `small` 40 or more places below `large` leaves it as
  // it is.
  int shift = large.exponent - small.exponent;
  if (shift >= SIGNIFICAND_BITS) return result_from_bits(large_bits);

  // Integer core on `small` shortened to the last place of `large`: the bits
  // shifted out are gone before the sum.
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

  return result_from_bits(pack_real(exponent, negative, m));
}

}  // namespace real6_core

[[gnu::always_inline]] inline RealResult real_add(Real6 a, Real6 b) {
  using namespace real6_core;
  return add_bits(real_bits(a), real_bits(b));
}
