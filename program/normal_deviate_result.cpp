/*
 * Runs the shared deviate steps over arithmetic that returns a status, and turns a recorded
 * failure into a zero value with that status.
 */
#include "generator/normal_deviate_result.h"

#include "generator/normal_deviate_steps.h"

namespace {

// Keeps the first non-zero status; the steps stop there.
struct ResultDeviateOps {
  uint16_t status = REAL_OK;

  Real6 keep(RealResult r) {
    // Overwritten by each call, so a failure survives only because the steps make no further call
    // after it.
    status = r.status;
    return r.value;
  }
  Real6 add(Real6 a, Real6 b) { return keep(real_add(a, b)); }
  Real6 mul(Real6 a, Real6 b) { return keep(real_mul(a, b)); }
  bool failed() const { return status != REAL_OK; }
};

}  // namespace

RealResult normal_deviate_result(uint32_t& rand_seed, Real6 mean, Real6 sd) {
  ResultDeviateOps ops;
  Real6 value = normal_deviate_steps(ops, rand_seed, mean, sd);
  if (ops.failed()) return {Real6{}, ops.status};
  return {value, REAL_OK};
}
