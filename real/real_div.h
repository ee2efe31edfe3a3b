/*
 * Divides inline through div_bits on the operands' 48-bit forms, dividend first.
 */
#pragma once
#include "div_bits.h"

[[gnu::always_inline]] inline RealResult real_div(Real6 a, Real6 b) {
  using namespace real6_core;
  return div_bits(real_bits(a), real_bits(b));
}
