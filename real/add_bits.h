#pragma once
#include <bit>

#include "real6_core.h"

namespace real6_core {

// The steps of real_add on the 48-bit form, shared with real_sub so that a
// subtraction costs no second call.
[[gnu::always_inline]] inline RealResult add_bits(uint64_t a, uint64_t b) {
  // Zero rules: a zero operand returns the other one byte for byte.
  if (real_bits_zero(b)) return result_from_bits(a);
  if (real_bits_zero(a)) return result_from_bits(b);

  // L has the larger exponent; on a tie it is b.
  bool a_larger = (a & 0xFF) > (b & 0xFF);
  uint64_t large_bits = a_larger ? a : b;
  UnpackedReal large = unpack_real(large_bits);
  UnpackedReal small = unpack_real(a_larger ? b : a);
  int shift = large.exponent - small.exponent;
  if (shift >= SIGNIFICAND_BITS) return result_from_bits(large_bits);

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
  return result_from_bits(pack_real(exponent, negative, m));
}

}  // namespace real6_core
