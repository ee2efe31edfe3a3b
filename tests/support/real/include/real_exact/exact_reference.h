#pragma once
#include <gmpxx.h>

#include <cstdint>

#include "real/real6.h"

// The operations recomputed by exact integer arithmetic on arbitrary
// precision numbers, then cut toward zero to 40 bits: an independent route
// for the cross-checks and the fuzz targets, with the zero and overflow
// rules of each operation written once.
RealResult reference_add(Real6 a, Real6 b);
RealResult reference_sub(Real6 a, Real6 b);
RealResult reference_mul(Real6 a, Real6 b);
RealResult reference_div(Real6 a, Real6 b);
// 10 * |a|: a zero a unchanged, REAL_STATUS_OVERFLOW when the tenfold is
// beyond the range.
RealResult reference_mul10(Real6 a);

// A non-negative z below 2^64 as an integer; get_ui gives only an unsigned
// long, 32 bits on a 32-bit machine.
inline uint64_t to_uint64(const mpz_class& z) {
  uint64_t value = 0;
  mpz_export(&value, nullptr, 1, sizeof value, 0, 0, z.get_mpz_t());
  return value;
}

// The value the bytes stand for; zero when the exponent byte is 0.
mpq_class exact_value(Real6 x);
