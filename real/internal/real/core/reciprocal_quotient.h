#pragma once
#include <cstdint>

#include "real/core/wide_integer.h"

// floor(m_a * 2^scale / divisor) for a 40-bit m_a, a divisor in
// [2^39, 2^40) and scale 39 or 40, by a multiply with a reciprocal
// computed once per divisor instead of a divide.
//
// r = floor((2^103 - 1) / divisor) is below 2^64 and short of 2^103 /
// divisor by less than one; m_a * 2^scale is below 2^80, so the estimate
// (m_a * r) >> (103 - scale) is the quotient or one below it, and the
// remainder tells which.
inline constexpr int RECIPROCAL_SHIFT = 103;

struct Reciprocal {
  uint64_t divisor = 0;
  uint64_t reciprocal = 0;
};

// 2^103 - 1 has a high half of 2^39 - 1, below every divisor.
constexpr Reciprocal reciprocal_of(uint64_t divisor) {
  using namespace real6_core;
  constexpr Uint128 almost_one = {(uint64_t{1} << (RECIPROCAL_SHIFT - 64)) - 1, ~uint64_t{0}};
  return {divisor, wide_quotient(almost_one, divisor)};
}

constexpr uint64_t reciprocal_quotient(uint64_t m_a, int scale, Reciprocal r) {
  using namespace real6_core;
  uint64_t q = wide_shift_right(wide_product(m_a, r.reciprocal), RECIPROCAL_SHIFT - scale);
  // The true remainder is below twice the divisor, so it is exact in 64
  // bits even though m_a * 2^scale is not.
  uint64_t remainder = (m_a << scale) - q * r.divisor;
  return q + (remainder >= r.divisor ? 1 : 0);
}
