#pragma once
#include "real6.h"

// The operations recomputed by exact integer arithmetic on arbitrary
// precision numbers, then cut toward zero to 40 bits: an independent route
// for the cross-checks.
RealResult reference_add(Real6 a, Real6 b);
RealResult reference_sub(Real6 a, Real6 b);
RealResult reference_mul(Real6 a, Real6 b);
RealResult reference_div(Real6 a, Real6 b);
