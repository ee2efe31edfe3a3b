#pragma once
#include <cstdint>
#include <cstring>

#include "real/core/decimal_unit.h"
#include "real/core/digit_pairs.h"
#include "real/core/real_bits.h"
#include "real/core/wide_integer.h"
#include "real/real_text.h"

// 10^0 .. 10^12 as integers.
inline constexpr struct DecimalPowers {
  uint64_t entries[DIGIT_COUNT + 1];
  constexpr uint64_t operator[](int n) const { return entries[n]; }
} DECIMAL_POWERS = [] {
  DecimalPowers powers{};
  uint64_t p = 1;
  for (uint64_t& power : powers.entries) {
    power = p;
    p *= 10;
  }
  return powers;
}();

namespace real6_core {

// The fixed text with `decimals` >= 0 in one pass, without the digit
// record: rounding half up on the digit after the last one kept is
// (first + 5) / 10 of the digits up to it as one integer, and a carry out of
// the first digit shows as the power of ten itself. Gives the length, or -1
// and writes nothing when more than eleven digits would be kept (the text
// then ends in zeros the digit path writes).
[[gnu::always_inline]] inline int write_fixed_text(char* chars, uint64_t bits, int decimals) {
  bool negative = (bits & SIGN_BIT) != 0;
  uint64_t magnitude = bits & ~SIGN_BIT;
  uint64_t shown = 0;  // the text as an integer, without its point
  int whole_digits = 1;
  if (!real_bits_zero(magnitude)) {
    DecimalUnit unit = decimal_unit(magnitude);
    int kept = decimals + unit.k + 1;
    if (kept > MAX_SIGNIFICANT_DIGITS) return -1;
    if (kept >= 0) {
      // y * 10^kept: the first kept + 1 of the twelve digits the digit path
      // would make, since each of them is exact.
      uint64_t first =
          wide_shift_right(wide_product(unit.scaled, DECIMAL_POWERS[kept]), UNIT_FRACTION_BITS);
      shown = (first + 5) / 10;
      if (unit.k >= 0) whole_digits = unit.k + 1 + (shown == DECIMAL_POWERS[kept] ? 1 : 0);
    }
  }
  int length = static_cast<int>(negative) + whole_digits + (decimals > 0 ? decimals + 1 : 0);
  // Right to left, two digits a step where two remain.
  char* p = chars + length;
  auto put_digits = [&p, &shown](int count) {
    for (; count >= 2; count -= 2) {
      p -= 2;
      std::memcpy(p, DIGIT_PAIRS.chars + 2 * (shown % 100), 2);
      shown /= 100;
    }
    if (count > 0) {
      *--p = static_cast<char>('0' + shown % 10);
      shown /= 10;
    }
  };
  put_digits(decimals);
  if (decimals > 0) *--p = '.';
  put_digits(whole_digits);
  if (negative) *--p = '-';
  return length;
}

}  // namespace real6_core
