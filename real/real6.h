#pragma once
// The six-byte real and its arithmetic, for callers. Each operation is
// inline in a header of its own, so that a caller's loop runs its steps
// with no call; their steps on the 48-bit form stay in namespace real6_core.
// The steps read in the same phases in each: zero rules (on the exponent
// byte alone), unpack, exponent and overflow tests, integer core, store.
#include "real_add.h"
#include "real_div.h"
#include "real_mul.h"
#include "real_mul10.h"
#include "real_sub.h"
#include "real_types.h"
