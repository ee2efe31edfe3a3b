/*
 * Divides two reals through div_bits, with the dividend's bits first.
 */
#include "div_bits.h"

RealResult real_div(Real6 a, Real6 b) { return div_bits(real_bits(a), real_bits(b)); }
