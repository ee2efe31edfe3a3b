#pragma once
#include <bit>

#include "real/core/real_bits.h"

// numerator / 2^32, exactly: its 32 bits fit the 40 of a significand.
inline Real6 real_from_fraction(uint32_t numerator) {
  using namespace real6_core;
  if (numerator == 0) return Real6{};
  // numerator in the top 32 of 40 significand bits at exponent byte 128 is
  // numerator / 2^32; normalising moves the leading one to bit 39 and lowers
  // the exponent.
  int shift = std::countl_zero(numerator);
  uint64_t m = uint64_t{numerator} << (8 + shift);
  return real_from_bits(pack_real(EXPONENT_HALF - shift, false, m));
}
