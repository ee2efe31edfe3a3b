/*
 * Adds inline through add_bits; the function-local using-directive spares callers real6_core's
 * names.
 */
#pragma once
#include "add_bits.h"

[[gnu::always_inline]] inline RealResult real_add(Real6 a, Real6 b) {
  using namespace real6_core;
  return add_bits(real_bits(a), real_bits(b));
}
