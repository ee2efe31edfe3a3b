#include "frame/real_operations.h"

#include "frame/run_error_codes.h"

namespace {

uint16_t error_of(uint16_t status) {
  return status == REAL_STATUS_DIVISION_BY_ZERO ? ERR_DIVISION_BY_ZERO
                                                : ERR_REAL_OVERFLOW;
}

}  // namespace

// noinline: each error is located at the operation's own return address,
// which is read only on the way to the error: in the browser it costs a
// walk of the engine's stack, and these run in every loop of the program.
__attribute__((noinline)) Real6 real_add(Frame& frame, Real6 a, Real6 b) {
  const RealResult result = real_add(a, b);
  if (result.status != REAL_OK) [[unlikely]]
    run_error(frame, error_of(result.status), __builtin_return_address(0));
  return result.value;
}

__attribute__((noinline)) Real6 real_sub(Frame& frame, Real6 a, Real6 b) {
  const RealResult result = real_sub(a, b);
  if (result.status != REAL_OK) [[unlikely]]
    run_error(frame, error_of(result.status), __builtin_return_address(0));
  return result.value;
}

__attribute__((noinline)) Real6 real_mul(Frame& frame, Real6 a, Real6 b) {
  const RealResult result = real_mul(a, b);
  if (result.status != REAL_OK) [[unlikely]]
    run_error(frame, error_of(result.status), __builtin_return_address(0));
  return result.value;
}

__attribute__((noinline)) Real6 real_div(Frame& frame, Real6 a, Real6 b) {
  const RealResult result = real_div(a, b);
  if (result.status != REAL_OK) [[unlikely]]
    run_error(frame, error_of(result.status), __builtin_return_address(0));
  return result.value;
}
