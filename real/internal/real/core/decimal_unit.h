#pragma once
#include <cstdint>

#include "real/core/decimal_exponent_estimate.h"
#include "real/core/real_bits.h"
#include "real/core/real_mul10.h"
#include "real/core/scale_by_power_of_ten.h"

namespace real6_core {

// A non-zero magnitude as y * 10^k with 1 <= y < 10, y as the scaling
// truncates it; y is held as the integer y * 2^44, exact for exponent bytes
// 129..132.
inline constexpr int UNIT_FRACTION_BITS = 44;

struct DecimalUnit {
  uint64_t scaled;  // y * 2^44, below 10 * 2^44
  int k;
};

inline constexpr int EXPONENT_ONE = EXPONENT_HALF + 1;   // of 1.0
inline constexpr int EXPONENT_EIGHT = EXPONENT_ONE + 3;  // of 8.0, the top of [1, 10)

[[gnu::always_inline]] inline DecimalUnit decimal_unit(uint64_t magnitude_bits) {
  int k = decimal_exponent_estimate(static_cast<uint8_t>(magnitude_bits));
  uint64_t bits = scale_bits(magnitude_bits, -k);
  if (static_cast<int>(bits & 0xFF) < EXPONENT_ONE) {  // y < 1
    bits = mul10_bits(bits);
    --k;
  }
  UnpackedReal y = unpack_real(bits);
  return {(y.significand << 8) >> (EXPONENT_EIGHT - y.exponent), k};
}

}  // namespace real6_core
