/*
 * Multiplies through mul_bits, which tests b for zero before a.
 */
#include "mul_bits.h"

RealResult real_mul(Real6 a, Real6 b) { return mul_bits(real_bits(a), real_bits(b)); }
