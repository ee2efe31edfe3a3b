#include "add_bits.h"

// a - b is a + b with b's sign bit flipped, so 0 - b returns b negated.
RealResult real_sub(Real6 a, Real6 b) { return add_bits(real_bits(a), real_bits(b) ^ SIGN_BIT); }
