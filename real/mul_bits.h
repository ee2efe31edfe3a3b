#pragma once
#include "real6_core.h"

namespace real6_core {

// The steps of real_mul on the 48-bit form, shared with the decimal scaling.
[[gnu::always_inline]] inline RealResult mul_bits(uint64_t a_bits, uint64_t b_bits) {
  if (real_bits_zero(b_bits)) return real_zero();
  if (real_bits_zero(a_bits)) return result_from_bits(a_bits);

  UnpackedReal x = unpack_real(a_bits);
  UnpackedReal y = unpack_real(b_bits);
  // Tested before normalising: p = 256 fails even when the product would
  // normalise to 255.
  int exponent = x.exponent + y.exponent - EXPONENT_HALF;
  if (exponent < 0) return real_zero();
  if (exponent > EXPONENT_MAX) return real_failure(REAL_STATUS_OVERFLOW);

  // P >= 2^79 keeps 40 bits from bit 40, else from bit 39 with the
  // exponent one lower; as arithmetic, not a branch.
  unsigned __int128 product = static_cast<unsigned __int128>(x.significand) * y.significand;
  auto top = static_cast<int>(product >> 79);
  auto m = static_cast<uint64_t>(product >> (39 + top));
  exponent -= 1 - top;
  if (exponent <= 0) return real_zero();
  return result_from_bits(pack_real(exponent, x.negative != y.negative, m));
}

}  // namespace real6_core
