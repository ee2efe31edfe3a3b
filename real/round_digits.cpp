#include "round_digits.h"

#include <cstring>

void round_digits(DecimalDigits& digits, int count) {
  char* d = digits.digits;
  // A digit at or past an earlier end mark reads as '0': nothing to drop.
  if (count >= static_cast<int>(strnlen(d, DIGIT_COUNT))) return;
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
