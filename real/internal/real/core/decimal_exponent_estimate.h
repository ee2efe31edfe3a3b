#pragma once
#include <cstdint>

// log10(2) ~ 77/256: k = floor((77 * t + 5) / 256) with t = e - 128 estimates
// the power of ten of the first digit, within one below the true one.
inline constexpr int LOG10_2_NUMERATOR = 77;
inline constexpr int LOG10_2_SHIFT = 8;
inline constexpr int LOG10_2_OFFSET = 5;
inline constexpr int ESTIMATE_EXPONENT_BASE = 128;
// The estimate for exponent byte 1 is -39; scaling only reaches 10^38.
inline constexpr int SCALE_LIMIT = 38;

// exponent byte 1..255; result within -38..38.
constexpr int16_t decimal_exponent_estimate(uint8_t exponent) {
  auto t = static_cast<int16_t>(exponent - ESTIMATE_EXPONENT_BASE);
  // Arithmetic shift of the signed 16-bit sum: a floor toward minus infinity.
  auto k = static_cast<int16_t>(static_cast<int16_t>(LOG10_2_NUMERATOR * t + LOG10_2_OFFSET) >>
                                LOG10_2_SHIFT);
  return k < -SCALE_LIMIT ? static_cast<int16_t>(-SCALE_LIMIT) : k;
}
