#pragma once
#include <cstdint>

#include "real/real6.h"

// The 32-bit linear congruential generator: state * RAND_MULTIPLIER + 1
// modulo 2^32, full period. The caller owns the state `rand_seed` (0 at the
// start of a run) and passes it in.
inline constexpr uint32_t RAND_MULTIPLIER = 134775813;  // 0x08088405

// Advances rand_seed one step and returns the new state.
uint32_t next_seed(uint32_t& rand_seed);
// One draw: the new state divided by 2^32, exactly; in [0, 1 - 2^-32].
Real6 random_real(uint32_t& rand_seed);
