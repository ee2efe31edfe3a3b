/*
 * Scales a real in place, refusing n before value is touched.
 */
#include "real_text.h"
#include "scale_bits.h"

bool scale_by_power_of_ten(Real6& value, int n) {
  if (n < -SCALE_LIMIT || n > SCALE_LIMIT) return false;
  value = real_from_bits(scale_bits(real_bits(value), n));
  return true;
}
