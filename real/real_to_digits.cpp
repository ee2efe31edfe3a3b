#include <cstddef>
#include <cstring>

#include "real/core/decimal_unit.h"
#include "real/core/digit_pairs.h"
#include "real/core/real_bits.h"
#include "real/core/text_bits.h"
#include "real/real_text.h"

static_assert(sizeof(DecimalDigits) == 16 && offsetof(DecimalDigits, decimal_exponent) == 14);

namespace real6_core {

inline constexpr int DIGIT_SHIFT = UNIT_FRACTION_BITS;  // the integer part sits above bit 44
inline constexpr uint64_t DIGIT_FRACTION_MASK = (uint64_t{1} << DIGIT_SHIFT) - 1;

DecimalDigits digits_from_bits(uint64_t bits) {
  DecimalDigits out;
  bits &= ~SIGN_BIT;  // the magnitude
  if (real_bits_zero(bits)) {
    for (int i = 0; i < DIGIT_COUNT; ++i) out.digits[i] = '0';
    return out;
  }
  DecimalUnit unit = decimal_unit(bits);
  auto k = static_cast<int16_t>(unit.k);
  uint64_t n = unit.scaled;
  // The integer part, then the fraction times 100 five times (two digits a
  // step, the same digits as ten a step), then times 10 for the twelfth.
  // They gather in two words that are stored whole: a whole-word load of
  // bytes just stored one by one would stall.
  uint64_t pairs[5];
  uint64_t first = '0' + (n >> DIGIT_SHIFT);
  for (uint64_t& pair : pairs) {
    n = (n & DIGIT_FRACTION_MASK) * 100;
    // The pair's first character in the low byte, as it lies in memory on
    // a little-endian host, which the one load there reads.
    const char* chars = DIGIT_PAIRS.chars + 2 * (n >> DIGIT_SHIFT);
    pair = static_cast<uint8_t>(chars[0]) | uint64_t{static_cast<uint8_t>(chars[1])} << 8;
  }
  n = (n & DIGIT_FRACTION_MASK) * 10;
  uint64_t last = '0' + (n >> DIGIT_SHIFT);
  // positions 0 | 1-2 | 3-4 | 5-6 | 7-8 | 9-10 | 11 | 12: the end mark
  uint64_t low = first | pairs[0] << 8 | pairs[1] << 24 | pairs[2] << 40 | pairs[3] << 56;
  // then a padding byte and the decimal exponent, so the record leaves in
  // two whole words
  uint64_t high = pairs[3] >> 8 | pairs[4] << 8 | last << 24 |
                  uint64_t{static_cast<uint16_t>(k)} << 48;
  // Each word's bytes in memory from its lowest up; the exponent's two
  // bytes in the host's order, as the record's int16_t holds them.
  if constexpr (!HOST_LITTLE_ENDIAN) {
    low = __builtin_bswap64(low);
    high = __builtin_bswap64(high & ~(uint64_t{0xFFFF} << 48)) |
           uint64_t{static_cast<uint16_t>(k)};
  }
  auto* record = reinterpret_cast<unsigned char*>(&out);
  std::memcpy(record, &low, 8);
  std::memcpy(record + 8, &high, 8);
  return out;
}

}  // namespace real6_core

DecimalDigits real_to_digits(Real6 value) {
  return real6_core::digits_from_bits(real6_core::real_bits(value));
}
