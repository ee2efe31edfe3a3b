#pragma once
#include "real/real_text.h"

// Reads digits in order; at the end mark it yields '0' and stays there.
struct DigitReader {
  const DecimalDigits& digits;
  int position = 0;

  char next() {
    char c = digits.digits[position];
    if (c == '\0') return '0';
    ++position;
    return c;
  }
};
