#pragma once
#include "real6_core.h"

namespace real6_core {

// 10a = 8 * (a + a/4): the exponent of the tenfold, which may pass 255,
// and its significand.
struct Tenfold {
  int exponent;
  uint64_t significand;
};

constexpr Tenfold tenfold(uint64_t bits) {
  UnpackedReal x = unpack_real(bits);
  uint64_t m = x.significand + (x.significand >> 2);
  int exponent = x.exponent + 3;
  if (m >= SIGNIFICAND_CARRY) {
    m >>= 1;
    ++exponent;
  }
  return {exponent, m};
}

// real_mul10 on the 48-bit form, for a non-zero value whose tenfold is in
// range. The sign is not looked at: the result is positive.
constexpr uint64_t mul10_bits(uint64_t bits) {
  Tenfold t = tenfold(bits);
  return pack_real(t.exponent, false, t.significand);
}

}  // namespace real6_core
