#pragma once
#include "real/real_text.h"

// Keeps `count` digits (0..11), rounding half-up on the digit at `count`:
// a carry that passes '9' leaves an end mark behind it, and a carry out of
// the first digit gives "1" and raises the decimal exponent.
void round_digits(DecimalDigits& digits, int count);
