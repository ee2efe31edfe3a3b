/*
 * A digit table built at compile time, so write_fixed_text copies two characters per division by
 * 100.
 */
#pragma once

// "00" to "99", two characters a pair.
inline constexpr struct DigitPairs {
  char chars[200];
} DIGIT_PAIRS = [] {
  DigitPairs pairs{};
  for (int i = 0; i < 100; ++i) {
    // For i = 47, chars[94] gets '4' and chars[95] gets '7'.
    pairs.chars[2 * i] = static_cast<char>('0' + i / 10);
    pairs.chars[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();
