#pragma once
#include "real/real6.h"

// The six-byte real nearest to a decimal such as "-0.00123", "1e-30" or
// "123456789012345678" (exact arithmetic; ties to even). In range only.
Real6 nearest_real(const char* decimal);
