#include "real/core/round_digits.h"

void round_digits(DecimalDigits& digits, int count) {
  if (count < 0 || count >= DIGIT_COUNT) return;  // nothing beyond the twelve
  char* d = digits.digits;
  // A digit at or past an earlier end mark reads as '0': nothing to drop.
  for (int i = 0; i <= count; ++i)
    if (d[i] == '\0') return;
  bool carry = d[count] >= '5';
  d[count] = '\0';
  int i = count - 1;
  for (; carry && i >= 0; --i) {
    if (d[i] == '9') {
      d[i] = '\0';
    } else {
      ++d[i];
      carry = false;
    }
  }
  if (carry) {  // 9...9 -> 1, one place up
    d[0] = '1';
    d[1] = '\0';
    ++digits.decimal_exponent;
  }
}
