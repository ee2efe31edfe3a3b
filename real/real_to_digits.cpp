#include <cstring>

#include "decimal_exponent_estimate.h"
#include "mul10_bits.h"
#include "real_text.h"
#include "text_bits.h"

inline constexpr int DIGIT_SHIFT = 44;  // N = y * 2^44: the integer part sits above bit 44
inline constexpr uint64_t DIGIT_FRACTION_MASK = (uint64_t{1} << DIGIT_SHIFT) - 1;
inline constexpr int EXPONENT_ONE = EXPONENT_HALF + 1;  // of 1.0
inline constexpr int EXPONENT_EIGHT = EXPONENT_ONE + 3;  // of 8.0, the top of [1, 10)

namespace {

// "00" to "99", two characters a pair.
constexpr auto DIGIT_PAIRS = [] {
  struct Pairs {
    char chars[200];
  } pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs.chars[2 * i] = static_cast<char>('0' + i / 10);
    pairs.chars[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

}  // namespace

DecimalDigits digits_from_bits(uint64_t bits) {
  DecimalDigits out;
  bits &= ~SIGN_BIT;  // the magnitude
  if (real_bits_zero(bits)) {
    for (int i = 0; i < DIGIT_COUNT; ++i) out.digits[i] = '0';
    return out;
  }
  int16_t k = decimal_exponent_estimate(static_cast<uint8_t>(bits));
  bits = scale_bits(bits, -k);
  if (static_cast<int>(bits & 0xFF) < EXPONENT_ONE) {  // y < 1
    bits = mul10_bits(bits);
    --k;
  }
  // 1 <= y < 10, exponent byte 129..132: N = y * 2^44 exactly.
  UnpackedReal y = unpack_real(bits);
  uint64_t n = (y.significand << 8) >> (EXPONENT_EIGHT - y.exponent);
  // The integer part, then the fraction times 100 five times (two digits a
  // step, the same digits as ten a step), then times 10 for the twelfth.
  char* d = out.digits;
  *d++ = static_cast<char>('0' + (n >> DIGIT_SHIFT));
  for (int pair = 0; pair < 5; ++pair, d += 2) {
    n = (n & DIGIT_FRACTION_MASK) * 100;
    std::memcpy(d, DIGIT_PAIRS.chars + 2 * (n >> DIGIT_SHIFT), 2);
  }
  n = (n & DIGIT_FRACTION_MASK) * 10;
  *d++ = static_cast<char>('0' + (n >> DIGIT_SHIFT));
  *d = '\0';
  out.decimal_exponent = k;
  return out;
}

DecimalDigits real_to_digits(Real6 value) { return digits_from_bits(real_bits(value)); }
