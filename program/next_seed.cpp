/*
 * Steps the caller's state in place: 0 gives 1, then 0x08088406.
 */
#include "generator/random_numbers.h"

uint32_t next_seed(uint32_t& rand_seed) {
  rand_seed = rand_seed * RAND_MULTIPLIER + 1;  // unsigned: wraps modulo 2^32
  return rand_seed;
}
