// The operations against the exact route of exact_reference.cpp: boundary
// exponents crossed with significand patterns, then seeded random operands
// across the whole exponent range; the tenfold on every exponent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "real_exact/exact_reference.h"
#include "real_testing/real_hex.h"

namespace {

using Operation = RealResult (*)(Real6, Real6);

struct OperationPair {
  const char* name;
  Operation real;
  Operation reference;
};

const OperationPair OPERATIONS[] = {
    {"add", real_add, reference_add},
    {"sub", real_sub, reference_sub},
    {"mul", real_mul, reference_mul},
    {"div", real_div, reference_div},
};

constexpr int MAX_REPORTED = 5;

// Counts and prints mismatches; the check stops after a few.
struct Mismatches {
  int count = 0;
  bool check(const OperationPair& op, Real6 a, Real6 b) {
    return same(op.real(a, b), op.reference(a, b),
                std::string(op.name) + " " + hex(a) + " , " + hex(b));
  }
  bool same(RealResult got, RealResult want, const std::string& what) {
    if (got == want) return true;
    if (++count <= MAX_REPORTED) ADD_FAILURE() << what << ": got " << got << ", exact route " << want;
    return false;
  }
  bool full() const { return count >= MAX_REPORTED; }
};

Real6 make(int exponent, bool negative, uint64_t fraction) {
  Real6 v;
  v.bytes[0] = static_cast<uint8_t>(exponent);
  uint64_t w = (fraction & ((uint64_t{1} << 39) - 1)) | (uint64_t{negative} << 39);
  for (int i = 1; i <= 5; ++i, w >>= 8) v.bytes[i] = static_cast<uint8_t>(w);
  return v;
}

constexpr uint64_t ALL_ONES = (uint64_t{1} << 39) - 1;
// The fraction of 0.8 and 0.1 as their nearest reals: m + m/4 is exactly
// 2^40, where the tenfold must carry.
constexpr uint64_t EXACT_CARRY = 0x4CCCCCCCCD;
const int BOUNDARY_EXPONENTS[] = {1, 2, 127, 128, 129, 130, 254, 255};

std::vector<uint64_t> fraction_patterns(int step) {
  std::vector<uint64_t> out{0, 1, ALL_ONES, EXACT_CARRY};
  for (int bit = 0; bit < 39; bit += step) {
    out.push_back(uint64_t{1} << bit);             // walking one
    out.push_back(ALL_ONES & ~(uint64_t{1} << bit));  // walking zero
  }
  return out;
}

TEST(RealCrossCheck, BoundaryExponentsCrossedWithPatterns) {
  std::vector<Real6> values;
  for (int e : BOUNDARY_EXPONENTS)
    for (uint64_t f : fraction_patterns(5))
      for (bool negative : {false, true}) values.push_back(make(e, negative, f));
  values.push_back(Real6{});
  values.push_back(make(0, true, 0x123456789));  // zero with junk
  Mismatches bad;
  for (const OperationPair& op : OPERATIONS)
    for (Real6 a : values)
      for (Real6 b : values)
        if (!bad.check(op, a, b) && bad.full()) return;
}

TEST(RealCrossCheck, EveryPatternAgainstFixedPartners) {
  // All 39 walking bits on every boundary exponent, against a few partners
  // on every exponent in between.
  std::vector<Real6> values, partners;
  for (int e : BOUNDARY_EXPONENTS)
    for (uint64_t f : fraction_patterns(1))
      for (bool negative : {false, true}) values.push_back(make(e, negative, f));
  for (int e = 1; e <= 255; e += 3)
    for (uint64_t f : {uint64_t{0}, ALL_ONES, uint64_t{0x2AAAAAAAAA}})
      partners.push_back(make(e, (e & 4) != 0, f));
  Mismatches bad;
  for (const OperationPair& op : OPERATIONS)
    for (Real6 a : values)
      for (Real6 b : partners)
        if ((!bad.check(op, a, b) || !bad.check(op, b, a)) && bad.full()) return;
}

TEST(RealCrossCheck, TenfoldOfEveryPatternOnEveryExponent) {
  // Out of range the tenfold must be refused by real_mul10_fits; its value
  // there is left to the implementation.
  Mismatches bad;
  for (int e = 0; e <= 255; ++e)
    for (uint64_t f : fraction_patterns(1))
      for (bool negative : {false, true}) {
        Real6 a = make(e, negative, f);
        RealResult got = real_mul10_fits(a) ? RealResult{real_mul10(a), REAL_OK}
                                            : RealResult{{}, REAL_STATUS_OVERFLOW};
        if (!bad.same(got, reference_mul10(a), "mul10 " + hex(a)) && bad.full()) return;
      }
}

uint64_t random_seed() {
  if (const char* fixed = std::getenv("REAL_TEST_SEED")) return std::strtoull(fixed, nullptr, 0);
  return (uint64_t{std::random_device{}()} << 32) | std::random_device{}();
}

struct OperandSource {
  std::mt19937_64 rng;

  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  uint64_t fraction() {
    switch (uniform(0, 5)) {
      case 0: return ALL_ONES;
      case 1: return rng() & rng() & ALL_ONES;       // sparse ones
      case 2: return (rng() | rng()) & ALL_ONES;     // sparse zeros
      case 3: return uint64_t{static_cast<unsigned>(uniform(0, 7))} << uniform(0, 36);
      default: return rng() & ALL_ONES;
    }
  }

  // Exponent byte 0 about once in 200, its other bytes junk.
  Real6 value(int exponent) {
    if (uniform(0, 199) == 0) exponent = 0;
    return make(std::clamp(exponent, 0, 255), (rng() & 1) != 0, fraction());
  }
};

// The second exponent: uniform over the range, or close to one that puts
// the result near an interesting place (equal exponents, the range ends).
int partner_exponent(OperandSource& src, int e, int combine) {
  int near = 0;
  switch (src.uniform(0, 3)) {
    case 0: return src.uniform(1, 255);
    case 1: near = e; break;                                 // alignment
    case 2: near = combine > 0 ? 128 - e : e - 128; break;   // result near 2^-128
    default: near = combine > 0 ? 383 - e : e + 127; break;  // result near the top
  }
  return std::clamp(near + src.uniform(-42, 42), 1, 255);
}

TEST(RealCrossCheck, RandomOperandsAgainstExactArithmetic) {
  constexpr int PAIRS = 400000;
  uint64_t seed = random_seed();
  std::cout << "seed " << seed << " (set REAL_TEST_SEED to repeat)\n";
  RecordProperty("seed", std::to_string(seed));
  OperandSource src{std::mt19937_64(seed)};
  Mismatches bad;
  for (int i = 0; i < PAIRS; ++i) {
    const OperationPair& op = OPERATIONS[i % 4];
    int e = src.uniform(1, 255);
    int combine = op.real == real_mul ? 1 : op.real == real_div ? -1 : 0;
    int f = partner_exponent(src, e, combine);
    if (combine == 0 && src.uniform(0, 1)) f = std::clamp(e + src.uniform(-41, 41), 1, 255);
    if (!bad.check(op, src.value(e), src.value(f)) && bad.full()) {
      ADD_FAILURE() << "seed " << seed;
      return;
    }
  }
  if (bad.count > 0) ADD_FAILURE() << "seed " << seed;
}

}  // namespace
