/*
 * Advances the state first, then turns the new state into a fraction.
 */
#include "generator/random_numbers.h"

Real6 random_real(uint32_t& rand_seed) { return real_from_fraction(next_seed(rand_seed)); }
