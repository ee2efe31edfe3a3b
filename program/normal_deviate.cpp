#include "program/normal_deviate.h"

#include "frame/real_operations.h"
#include "generator/normal_deviate_steps.h"

namespace {

// The raising operations end the program themselves, so nothing fails here.
struct FrameDeviateOps {
  Frame& frame;

  // Inlined even unoptimised, so an error names the place in normal_deviate.
  [[gnu::always_inline]] Real6 add(Real6 a, Real6 b) { return real_add(frame, a, b); }
  [[gnu::always_inline]] Real6 mul(Real6 a, Real6 b) { return real_mul(frame, a, b); }
  bool failed() const { return false; }
};

}  // namespace

Real6 normal_deviate(Frame& frame, uint32_t& rand_seed, Real6 mean, Real6 sd) {
  check_stack(frame, NORMAL_DEVIATE_FRAME_SIZE);
  FrameDeviateOps ops{frame};
  return normal_deviate_steps(ops, rand_seed, mean, sd);
}
