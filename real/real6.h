#pragma once
// The six-byte real and its arithmetic. The operations are inline, one a
// header, so that a caller's loop runs their steps with no call.
#include "real6_value.h"
#include "real_add.h"
#include "real_div.h"
#include "real_mul.h"
#include "real_mul10.h"
#include "real_sub.h"
