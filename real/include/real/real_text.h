#pragma once
#include <cstdint>

#include "real/real6.h"

inline constexpr int DIGIT_COUNT = 12;
inline constexpr int MAX_SIGNIFICANT_DIGITS = 11;
inline constexpr int MAX_DECIMALS = 11;
inline constexpr int REAL_TEXT_MAX = 52;

// Twelve digits and an end mark; reading at or past the end mark gives '0'.
struct DecimalDigits {
  char digits[DIGIT_COUNT + 1] = {};
  int16_t decimal_exponent = 0;
};

struct RealText {
  uint8_t length = 0;
  char chars[REAL_TEXT_MAX] = {};
};

// A field: `spaces` leading spaces, then the text. The spaces are a count,
// not characters, so every width from -32768 to 32767 fits.
struct RealField {
  uint16_t spaces = 0;
  RealText text{};
};

DecimalDigits real_to_digits(Real6 value);
RealText real_to_text(Real6 value, int16_t decimals);
// real_to_text into a caller's record, for callers that hold one already.
void write_real_text(RealText& text, Real6 value, int16_t decimals);
RealField real_field_text(Real6 value, int16_t width, int16_t decimals);
