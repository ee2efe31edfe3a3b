#pragma once
#include "real/core/real_add.h"

// a - b is a + b with b's sign bit flipped, so 0 - b returns b negated.
[[gnu::always_inline]] inline RealResult real_sub(Real6 a, Real6 b) {
  using namespace real6_core;
  return add_bits(real_bits(a), real_bits(b) ^ SIGN_BIT);
}
