/*
 * Adds two reals by handing their 48-bit forms to add_bits.
 */
#include "add_bits.h"

RealResult real_add(Real6 a, Real6 b) { return add_bits(real_bits(a), real_bits(b)); }
