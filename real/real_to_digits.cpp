#include "decimal_exponent_estimate.h"
#include "real6_parts.h"
#include "real_text.h"

inline constexpr int DIGIT_SHIFT = 44;  // N = y * 2^44: the integer part sits above bit 44
inline constexpr uint64_t DIGIT_FRACTION_MASK = (uint64_t{1} << DIGIT_SHIFT) - 1;

DecimalDigits real_to_digits(Real6 value) {
  DecimalDigits out;
  if (real_is_zero(value)) {
    for (int i = 0; i < DIGIT_COUNT; ++i) out.digits[i] = '0';
    return out;
  }
  value.bytes[5] &= 0x7F;  // the magnitude
  int16_t k = decimal_exponent_estimate(value.bytes[0]);
  scale_by_power_of_ten(value, -k);
  if (value.bytes[0] < EXPONENT_HALF + 1) {  // y < 1
    value = real_mul10(value);
    --k;
  }
  // 1 <= y < 10, exponent byte 129..132: N = y * 2^44 exactly.
  uint64_t n = (unpack_real(value).significand << 8) >> (132 - value.bytes[0]);
  for (int i = 0; i < DIGIT_COUNT; ++i) {
    out.digits[i] = static_cast<char>('0' + (n >> DIGIT_SHIFT));
    n = (n & DIGIT_FRACTION_MASK) * 10;
  }
  out.digits[DIGIT_COUNT] = '\0';
  out.decimal_exponent = k;
  return out;
}
