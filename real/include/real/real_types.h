#pragma once
#include <cstdint>

// The six-byte real, bytes in memory order: exponent biased by 129 (0 means
// zero), then a 40-bit little-endian word with the sign in its top bit and a
// 39-bit fraction behind an implicit leading one.
struct alignas(2) Real6 {
  uint8_t bytes[6] = {};

  friend bool operator==(const Real6&, const Real6&) = default;
};

// Status codes of the arithmetic core; the same numbers as the run-time errors.
inline constexpr uint16_t REAL_OK = 0;
inline constexpr uint16_t REAL_STATUS_DIVISION_BY_ZERO = 200;
inline constexpr uint16_t REAL_STATUS_OVERFLOW = 205;

// What the core gives back: a value, or a status other than REAL_OK and no
// meaningful value. The core never ends the process.
struct RealResult {
  Real6 value{};
  uint16_t status = REAL_OK;
};
