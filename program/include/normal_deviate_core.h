#pragma once
#include <cstdint>

#include "real6.h"

// The deviate over the arithmetic core: twelve draws from rand_seed, then
// sd * (sum - 6) + mean; the status of the first failing operation (205) and
// no value when one fails.
RealResult normal_deviate_core(uint32_t& rand_seed, Real6 mean, Real6 sd);
