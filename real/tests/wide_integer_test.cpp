// The 128-bit steps, in their portable form and on the road the build
// takes: against the compiler's 128-bit type where it has one, and on every
// machine against each other and the identity quotient * divisor +
// remainder = numerator. Boundary operands, then seeded random ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "real/core/wide_integer.h"

namespace {

using namespace real6_core;

constexpr uint64_t ONES = ~uint64_t{0};

const std::vector<uint64_t> BOUNDARIES = {
    0,          1,          2,          3,          0x7FFFFFFF, 0x80000000, 0xFFFFFFFF,
    0x100000000, 0x100000001, 0xFFFFFFFF00000000, 0x8000000000000000, 0x8000000000000001,
    ONES - 1,   ONES,       uint64_t{1} << 39, (uint64_t{1} << 40) - 1, 0xCCCCCCCCCD,
    0x123456789ABCDEF0};

uint64_t random_seed() {
  if (const char* fixed = std::getenv("WIDE_TEST_SEED")) return std::strtoull(fixed, nullptr, 0);
  return (uint64_t{std::random_device{}()} << 32) | std::random_device{}();
}

// Random operands of every length: a random word cut to a random bit count.
std::vector<uint64_t> random_operands(uint64_t seed, int count) {
  std::mt19937_64 rng(seed);
  std::vector<uint64_t> out;
  for (int i = 0; i < count; ++i) {
    const auto bits = static_cast<int>(rng() % 64) + 1;
    out.push_back(bits == 64 ? rng() : rng() & ((uint64_t{1} << bits) - 1));
  }
  return out;
}

struct WideIntegerTest : testing::Test {
  uint64_t seed = random_seed();
  std::vector<uint64_t> operands = BOUNDARIES;

  void SetUp() override {
    std::cout << "seed " << seed << " (set WIDE_TEST_SEED to repeat)\n";
    RecordProperty("seed", std::to_string(seed));
    const std::vector<uint64_t> more = random_operands(seed, 200);
    operands.insert(operands.end(), more.begin(), more.end());
  }
};

// a + b as 128 bits, for the identity.
Uint128 plus(Uint128 a, uint64_t b) {
  const uint64_t low = a.low + b;
  return {a.high + (low < b ? 1 : 0), low};
}

#if defined(__SIZEOF_INT128__)
using u128 = NativeUint128;
u128 joined(Uint128 v) { return (u128{v.high} << 64) | v.low; }
Uint128 split(u128 v) { return {static_cast<uint64_t>(v >> 64), static_cast<uint64_t>(v)}; }
#endif

TEST_F(WideIntegerTest, ProductOfEveryPair) {
  for (uint64_t a : operands)
    for (uint64_t b : operands) {
      const Uint128 p = wide_portable::wide_product(a, b);
      ASSERT_EQ(wide_product(a, b), p) << std::hex << a << " * " << b;
#if defined(__SIZEOF_INT128__)
      ASSERT_EQ(p, split(u128{a} * b)) << std::hex << a << " * " << b;
#endif
    }
}

TEST_F(WideIntegerTest, ShiftsByEveryCount) {
  for (uint64_t a : operands)
    for (uint64_t b : BOUNDARIES) {
      const Uint128 v{a, b};
      for (int n = 0; n < 128; ++n) {
        const uint64_t right = wide_portable::wide_shift_right(v, n);
        ASSERT_EQ(wide_shift_right(v, n), right) << std::hex << a << ":" << b << " >> " << n;
#if defined(__SIZEOF_INT128__)
        ASSERT_EQ(right, static_cast<uint64_t>(joined(v) >> n)) << std::hex << a << ":" << b;
#endif
      }
      for (int n = 1; n < 64; ++n) {
        const Uint128 left = wide_shift_left(a, n);
        ASSERT_EQ(wide_shift_right(left, n), a) << std::hex << a << " << " << n;
        ASSERT_EQ(left.low << (64 - n), 0u) << std::hex << a << " << " << n;
        ASSERT_EQ(left.high >> n, 0u) << std::hex << a << " << " << n;
#if defined(__SIZEOF_INT128__)
        ASSERT_EQ(left, split(u128{a} << n)) << std::hex << a << " << " << n;
#endif
      }
    }
}

// Every quotient that fits: numerators q * d + r for each divisor d, with
// q and r running over the operands (r reduced below d).
TEST_F(WideIntegerTest, QuotientOfEveryNumeratorBelowTheDivisorTimes2To64) {
  for (uint64_t d : operands) {
    if (d == 0) continue;
    for (uint64_t q : operands)
      for (uint64_t r : BOUNDARIES) {
        const Uint128 n = plus(wide_product(q, d), r % d);
        ASSERT_EQ(wide_portable::wide_quotient(n, d), q)
            << std::hex << n.high << ":" << n.low << " / " << d;
        ASSERT_EQ(wide_quotient(n, d), q) << std::hex << n.high << ":" << n.low << " / " << d;
#if defined(__SIZEOF_INT128__)
        ASSERT_EQ(u128{q}, joined(n) / d);
#endif
      }
  }
}

// The constant evaluation the tables of powers take.
static_assert(wide_quotient({(uint64_t{1} << 39) - 1, ONES}, uint64_t{1} << 39) == ONES);
static_assert(wide_product(ONES, ONES) == Uint128{ONES - 1, 1});
static_assert(wide_shift_right({1, 0}, 64) == 1 && wide_shift_left(1, 63).low == uint64_t{1} << 63);

}  // namespace
