#pragma once
#include <cstdint>

#include "real/real6.h"

// The deviate over the arithmetic that returns its status instead of
// ending the run: twelve draws from rand_seed, then
// sd * (sum - 6) + mean; the status of the first failing operation (205) and
// no value when one fails.
RealResult normal_deviate_result(uint32_t& rand_seed, Real6 mean, Real6 sd);
