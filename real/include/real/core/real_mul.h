#pragma once
#include "real/core/real_bits.h"
#include "real/core/wide_integer.h"

namespace real6_core {

// a * b on the 48-bit form, cut toward zero; the decimal scaling calls it
// with its powers of ten.
[[gnu::always_inline]] inline RealResult mul_bits(uint64_t a, uint64_t b) {
  // Zero rules: a zero b gives zero, a zero a returns a byte for byte.
  if (real_bits_zero(b)) return real_zero();
  if (real_bits_zero(a)) return result_from_bits(a);

  UnpackedReal x = unpack_real(a);
  UnpackedReal y = unpack_real(b);

  // Exponent tests, before normalising: a sum of 256 fails even when the
  // product would normalise to 255.
  int exponent = x.exponent + y.exponent - EXPONENT_HALF;
  if (exponent < 0) return real_zero();
  if (exponent > EXPONENT_MAX) return real_failure(REAL_STATUS_OVERFLOW);

  // Integer core: a product P >= 2^79 keeps 40 bits from bit 40, else from
  // bit 39 with the exponent one lower; as arithmetic, not a branch.
  const Uint128 product = wide_product(x.significand, y.significand);
  auto top = static_cast<int>(wide_shift_right(product, 79));
  uint64_t m = wide_shift_right(product, 39 + top);
  exponent -= 1 - top;
  if (exponent <= 0) return real_zero();

  return result_from_bits(pack_real(exponent, x.negative != y.negative, m));
}

}  // namespace real6_core

[[gnu::always_inline]] inline RealResult real_mul(Real6 a, Real6 b) {
  using namespace real6_core;
  return mul_bits(real_bits(a), real_bits(b));
}
