#pragma once
#include <cstdint>

#include "generator/random_numbers.h"
#include "real/real6.h"

// The running sum starts at -6.0.
inline constexpr Real6 DEVIATE_SUM_START{{0x83, 0x00, 0x00, 0x00, 0x00, 0xC0}};
inline constexpr int DEVIATE_DRAWS = 12;

// The central-limit deviate, written once for every caller. Ops supplies
//   Real6 add(Real6 a, Real6 b);  Real6 mul(Real6 a, Real6 b);  bool failed() const;
// An operation that ends the program on error has failed() always false; one
// that records a status makes the steps stop at the first failure (the
// value returned then means nothing).
//
// Always inlined, so that the operations are called from inside the caller's
// deviate routine: a run-time error names the place just after that call.
template <class Ops>
[[gnu::always_inline]] inline Real6 normal_deviate_steps(Ops& ops, uint32_t& rand_seed,
                                                         Real6 mean, Real6 sd) {
  Real6 sum = DEVIATE_SUM_START;
  for (int draw = 1; draw <= DEVIATE_DRAWS; ++draw) {
    Real6 u = random_real(rand_seed);
    sum = ops.add(u, sum);  // the draw is the first operand
    if (ops.failed()) return sum;
  }
  Real6 p = ops.mul(sd, sum);
  if (ops.failed()) return p;
  return ops.add(p, mean);
}
