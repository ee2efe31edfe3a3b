/*
 * Multiplies inline through mul_bits, which reports overflow in the result's status.
 */
#pragma once
#include "mul_bits.h"

[[gnu::always_inline]] inline RealResult real_mul(Real6 a, Real6 b) {
  using namespace real6_core;
  return mul_bits(real_bits(a), real_bits(b));
}
