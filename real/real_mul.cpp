#include "real6_parts.h"

RealResult real_mul(Real6 a, Real6 b) {
  if (real_is_zero(b)) return real_zero();
  if (real_is_zero(a)) return real_ok(a);

  UnpackedReal x = unpack_real(a);
  UnpackedReal y = unpack_real(b);
  // Tested before normalising: p = 256 fails even when the product would
  // normalise to 255.
  int exponent = x.exponent + y.exponent - EXPONENT_HALF;
  if (exponent < 0) return real_zero();
  if (exponent > EXPONENT_MAX) return real_failure(REAL_STATUS_OVERFLOW);

  unsigned __int128 product = static_cast<unsigned __int128>(x.significand) * y.significand;
  uint64_t m;
  if (product >> 79) {
    m = static_cast<uint64_t>(product >> 40);
  } else {
    m = static_cast<uint64_t>(product >> 39);
    --exponent;
  }
  if (exponent <= 0) return real_zero();
  return real_ok(pack_real(exponent, x.negative != y.negative, m));
}
