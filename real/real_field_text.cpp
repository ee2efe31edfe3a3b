#include <algorithm>

#include "real/real_text.h"

// Scientific width w: w - 6 significant digits, at least 2.
inline constexpr int FIELD_SCIENTIFIC_OVERHEAD = 6;
inline constexpr int FIELD_SCIENTIFIC_MIN_DECIMALS = -2;

RealField real_field_text(Real6 value, int16_t width, int16_t decimals) {
  int d = decimals;
  if (d < 0) d = std::min(FIELD_SCIENTIFIC_OVERHEAD - width, FIELD_SCIENTIFIC_MIN_DECIMALS);
  RealField field;
  // d is decimals, or at most -2 from a 16-bit width: it fits 16 bits.
  write_real_text(field.text, value, static_cast<int16_t>(d));
  int spaces = width - field.text.length;
  if (spaces > 0) field.spaces = static_cast<uint16_t>(spaces);
  return field;
}
