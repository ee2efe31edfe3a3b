#include "div_bits.h"
#include "mul10_bits.h"
#include "mul_bits.h"
#include "power_of_ten_table.h"
#include "real_text.h"
#include "text_bits.h"

uint64_t scale_bits(uint64_t bits, int n) {
  int a = n < 0 ? -n : n;
  // 10^(4q + r): a table entry times ten r times, each step truncating.
  uint64_t power = real_bits(POWER_OF_TEN_TABLE[a / POWER_OF_TEN_STEP]);
  for (int r = a % POWER_OF_TEN_STEP; r > 0; --r) power = mul10_bits(power);
  RealResult scaled = n >= 0 ? mul_bits(bits, power) : div_bits(bits, power);
  return real_bits(scaled.value);
}

bool scale_by_power_of_ten(Real6& value, int n) {
  if (n < -38 || n > 38) return false;
  value = real_from_bits(scale_bits(real_bits(value), n));
  return true;
}
