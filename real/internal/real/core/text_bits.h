#pragma once
#include <cstdint>

#include "real/real_text.h"

// The decimal text steps on the 48-bit form of real_bits.h, so that a value
// passes from step to step in a register.

namespace real6_core {

// real_to_digits.
DecimalDigits digits_from_bits(uint64_t bits);
// real_to_text into `text`, decimals already within -11..11.
void write_text_bits(RealText& text, uint64_t bits, int decimals);

}  // namespace real6_core
