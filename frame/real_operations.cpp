#include "real_operations.h"

#include "run_error_codes.h"

namespace {

Real6 checked(Frame& frame, RealResult result, const void* return_address) {
  if (result.status != REAL_OK)
    run_error(frame,
              result.status == REAL_STATUS_DIVISION_BY_ZERO
                  ? ERR_DIVISION_BY_ZERO
                  : ERR_REAL_OVERFLOW,
              return_address);
  return result.value;
}

}  // namespace

// noinline: each error is located at the operation's own return address.
__attribute__((noinline)) Real6 real_add(Frame& frame, Real6 a, Real6 b) {
  return checked(frame, real_add(a, b), __builtin_return_address(0));
}

__attribute__((noinline)) Real6 real_sub(Frame& frame, Real6 a, Real6 b) {
  return checked(frame, real_sub(a, b), __builtin_return_address(0));
}

__attribute__((noinline)) Real6 real_mul(Frame& frame, Real6 a, Real6 b) {
  return checked(frame, real_mul(a, b), __builtin_return_address(0));
}

__attribute__((noinline)) Real6 real_div(Frame& frame, Real6 a, Real6 b) {
  return checked(frame, real_div(a, b), __builtin_return_address(0));
}
