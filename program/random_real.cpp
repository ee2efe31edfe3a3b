#include <bit>

#include "random_numbers.h"
#include "real_bits.h"

Real6 random_real(uint32_t& rand_seed) {
  using namespace real6_core;
  uint32_t s = next_seed(rand_seed);
  if (s == 0) return Real6{};
  // s in the top 32 of 40 significand bits at exponent byte 128 is s / 2^32;
  // normalising moves the leading one to bit 39 and lowers the exponent.
  int shift = std::countl_zero(s);
  uint64_t m = uint64_t{s} << (8 + shift);
  return real_from_bits(pack_real(EXPONENT_HALF - shift, false, m));
}
