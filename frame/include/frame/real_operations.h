#pragma once
#include "frame/frame.h"
#include "real/real6.h"

// The arithmetic the program calls: the core's result, or run-time error 205
// (overflow) or 200 (division by zero) located just after this call.
Real6 real_add(Frame& frame, Real6 a, Real6 b);
Real6 real_sub(Frame& frame, Real6 a, Real6 b);
Real6 real_mul(Frame& frame, Real6 a, Real6 b);
Real6 real_div(Frame& frame, Real6 a, Real6 b);
