#pragma once
#include "real/core/decimal_exponent_estimate.h"
#include "real/core/power_of_ten_table.h"
#include "real/core/real_bits.h"
#include "real/core/real_mul10.h"
#include "real/core/reciprocal_quotient.h"

namespace real6_core {

inline constexpr int POWER_OF_TEN_COUNT = SCALE_LIMIT + 1;

// 10^a for a in 0..38 as the scaling builds it: the table entry for
// 10^(4q), then times ten r times (a = 4q + r), each step truncating; with
// the reciprocal of its significand for the divisions.
struct PowerOfTen {
  uint64_t bits = 0;
  Reciprocal reciprocal{};
};

struct PowersOfTen {
  PowerOfTen entries[POWER_OF_TEN_COUNT];
  constexpr const PowerOfTen& operator[](int a) const { return entries[a]; }
};

inline constexpr PowersOfTen POWERS_OF_TEN = [] {
  PowersOfTen powers{};
  for (int a = 0; a < POWER_OF_TEN_COUNT; ++a) {
    uint64_t power = real_bits(POWER_OF_TEN_TABLE[a / POWER_OF_TEN_STEP]);
    for (int r = a % POWER_OF_TEN_STEP; r > 0; --r) power = mul10_bits(power);
    powers.entries[a] = {power, reciprocal_of(unpack_real(power).significand)};
  }
  return powers;
}();

}  // namespace real6_core
