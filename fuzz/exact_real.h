#pragma once
#include <cstdint>
#include <gmpxx.h>

#include "real6.h"

// An independent route to the six-byte real's results: the exact rational
// value of an operand, and an exact rational cut toward zero to the 40
// significant bits the format keeps.

// The exponent byte, sign bit and 40-bit significand (hidden bit restored).
struct RealFields {
  int exponent = 0;
  bool negative = false;
  uint64_t significand = 0;
};

RealFields real_fields(Real6 x);
// The value the bytes stand for; zero when the exponent byte is 0.
mpq_class exact_value(Real6 x);
// 2^power as a rational, for any sign of power.
mpq_class power_of_two(long power);
// x cut toward zero to 40 significant bits: zero below the smallest value,
// REAL_STATUS_OVERFLOW at or above 2^127.
RealResult cut_to_real(const mpq_class& x);
// The bytes in memory order as "87 38 F0 EC 7E 1D".
const char* real_hex(Real6 x, char (&out)[18]);
