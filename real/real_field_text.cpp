#include <algorithm>

#include "real6_parts.h"
#include "real_text.h"
#include "text_bits.h"

// Scientific width w: w - 6 significant digits, at least 2.
inline constexpr int FIELD_SCIENTIFIC_OVERHEAD = 6;
inline constexpr int FIELD_SCIENTIFIC_MIN_DECIMALS = -2;

RealField real_field_text(Real6 value, int16_t width, int16_t decimals) {
  int d = decimals;
  if (d < 0) d = std::min(FIELD_SCIENTIFIC_OVERHEAD - width, FIELD_SCIENTIFIC_MIN_DECIMALS);
  RealField field;
  write_text_bits(field.text, real_bits(value), std::clamp(d, -MAX_DECIMALS, MAX_DECIMALS));
  int spaces = width - field.text.length;
  if (spaces > 0) field.spaces = static_cast<uint16_t>(spaces);
  return field;
}
