/*
 * Builds the benchmarks' operands as six-byte reals and converts them to and from doubles. Byte 0
 * holds the exponent; the other five, low byte first, hold 39 fraction bits with the sign on top.
 * The builders pack through make_real and draw from a generator seeded by the caller, so the order
 * of draws decides the values.
 */
#include "bench_support/bench_operands.h"

#include <cmath>
#include <random>

namespace {

constexpr uint64_t FRACTION_MASK = (uint64_t{1} << 39) - 1;
constexpr int EXPONENT_BIAS = 129;

// Stops at 1, not 0, because real_to_double reads exponent 0 as zero whatever the other bytes
// hold.
uint8_t clamp_exponent(int e) {
  return static_cast<uint8_t>(e < 1 ? 1 : (e > 255 ? 255 : e));
}

Real6 random_real(std::mt19937_64& rng, int low_exponent, int high_exponent,
                  bool allow_negative) {
  std::uniform_int_distribution<int> exponent(low_exponent, high_exponent);
  const auto e = static_cast<uint8_t>(exponent(rng));
  // Without allow_negative no sign draw is made, so flipping the flag also changes the fractions a
  // seed gives.
  const bool negative = allow_negative && (rng() & 1) != 0;
  return make_real(e, negative, rng() & FRACTION_MASK);
}

std::vector<Real6> random_reals(std::size_t count, uint64_t seed, int low_exponent,
                               int high_exponent, bool allow_negative) {
  std::mt19937_64 rng(seed);
  std::vector<Real6> out(count);
  for (auto& value : out) value = random_real(rng, low_exponent, high_exponent, allow_negative);
  return out;
}

}  // namespace

Real6 make_real(uint8_t exponent, bool negative, uint64_t fraction39) {
  // The mask also drops the leading one that real_from_double passes in at bit 39, which would
  // otherwise read as a minus sign.
  uint64_t word = fraction39 & FRACTION_MASK;
  if (negative) word |= uint64_t{1} << 39;
  Real6 r;
  r.bytes[0] = exponent;
  for (int i = 0; i < 5; ++i) r.bytes[1 + i] = static_cast<uint8_t>(word >> (8 * i));
  return r;
}

double real_to_double(Real6 value) {
  if (value.bytes[0] == 0) return 0.0;
  uint64_t word = 0;
  for (int i = 0; i < 5; ++i) word |= uint64_t{value.bytes[1 + i]} << (8 * i);
  const uint64_t significand = (word & FRACTION_MASK) | (uint64_t{1} << 39);
  const double magnitude = std::ldexp(static_cast<double>(significand),
                                      value.bytes[0] - EXPONENT_BIAS - 39);
  return (word >> 39) != 0 ? -magnitude : magnitude;
}

Real6 real_from_double(double value) {
  if (value == 0.0) return Real6{};
  int binary_exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &binary_exponent);  // [0.5, 1)
  // 40 bits of the significand, the leading one at bit 39; the cast truncates.
  const auto significand = static_cast<uint64_t>(std::ldexp(fraction, 40));
  // For 10.0, frexp gives 0.625 and 4: the exponent is 4 - 1 + 129 = 132 and the fraction 2^37, so
  // the bytes are 84 00 00 00 00 20.
  return make_real(clamp_exponent(binary_exponent - 1 + EXPONENT_BIAS), value < 0,
                   significand);
}

std::vector<OperandPair> make_sum_operands(std::size_t count, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<int> distance(-45, 45);
  std::vector<OperandPair> out(count);
  for (auto& pair : out) {
    pair.a = random_real(rng, 1, 255, true);
    const int eb = pair.a.bytes[0] + distance(rng);
    // Equal bounds fix the exponent. Near the ends the clamp shortens the distance: 250 + 45
    // becomes 255.
    pair.b = random_real(rng, clamp_exponent(eb), clamp_exponent(eb), true);
  }
  return out;
}

std::vector<OperandPair> make_product_operands(std::size_t count, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<OperandPair> out(count);
  for (auto& pair : out) {
    // Product exponents run from 66 + 66 - 129 = 3 to 191 + 191 - 129 + 1 = 254, quotients
    // likewise from 3 to 254.
    pair.a = random_real(rng, 66, 191, true);
    pair.b = random_real(rng, 66, 191, true);
  }
  return out;
}

std::vector<Real6> make_mul10_operands(std::size_t count, uint64_t seed) {
  // Tenfold raises the exponent by 3 or 4, so 251 reaches at most 255.
  return random_reals(count, seed, 1, 251, false);
}

std::vector<Real6> make_uniform_reals(std::size_t count, double low, double high,
                                      uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> uniform(low, high);
  std::vector<Real6> out(count);
  for (auto& value : out) value = real_from_double(uniform(rng));
  return out;
}

std::vector<Real6> make_any_reals(std::size_t count, uint64_t seed) {
  return random_reals(count, seed, 1, 255, true);
}

std::vector<double> to_doubles(const std::vector<Real6>& values) {
  std::vector<double> out;
  out.reserve(values.size());
  for (const Real6& value : values) out.push_back(real_to_double(value));
  return out;
}
