#include "power_of_ten_table.h"
#include "real_text.h"

bool scale_by_power_of_ten(Real6& value, int n) {
  if (n < -38 || n > 38) return false;
  int a = n < 0 ? -n : n;
  // 10^(4q + r): a table entry times ten r times, each step truncating.
  Real6 power = POWER_OF_TEN_TABLE[a / POWER_OF_TEN_STEP];
  for (int r = a % POWER_OF_TEN_STEP; r > 0; --r) power = real_mul10(power);
  value = n >= 0 ? real_mul(value, power).value : real_div(value, power).value;
  return true;
}
