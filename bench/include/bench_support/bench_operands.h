#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "real/real6.h"

// Inputs shared by a benchmark and its peers: the same values, built once
// before any timing, from a fixed seed so every run measures the same work.

inline constexpr uint64_t BENCH_SEED = 0x6E6F726D616C73;  // "normals"
inline constexpr std::size_t OPERAND_COUNT = 1024;         // pairs fit in L1

struct OperandPair {
  Real6 a;
  Real6 b;
};

Real6 make_real(uint8_t exponent, bool negative, uint64_t fraction39);
// Exact: every Real6 is a double.
double real_to_double(Real6 value);
// Cuts the significand to 40 bits; the value must lie in the Real6 range.
Real6 real_from_double(double value);

// Exponent of a uniform over the whole range, b within 45 binary places of a,
// so the sums mix aligned, shifted and absorbed operands.
std::vector<OperandPair> make_sum_operands(std::size_t count, uint64_t seed);
// Both exponents near the middle, so products and quotients stay in range.
std::vector<OperandPair> make_product_operands(std::size_t count, uint64_t seed);
// Positive, tenfold in range.
std::vector<Real6> make_mul10_operands(std::size_t count, uint64_t seed);
// Uniform in [low, high), cut to a Real6.
std::vector<Real6> make_uniform_reals(std::size_t count, double low, double high,
                                      uint64_t seed);
// Any exponent, any sign.
std::vector<Real6> make_any_reals(std::size_t count, uint64_t seed);

std::vector<double> to_doubles(const std::vector<Real6>& values);
