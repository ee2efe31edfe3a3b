#pragma once
// The six-byte real and its arithmetic, for callers. Each operation is
// inline in a header of its own, so that a caller's loop runs its steps
// with no call; those headers and their steps on the 48-bit form (namespace
// real6_core) are in core/, which only real/ names: a caller reaches them
// through this header alone.
// The steps read in the same phases in each: zero rules (on the exponent
// byte alone), unpack, exponent and overflow tests, integer core, store.
#include "real/core/real_add.h"
#include "real/core/real_div.h"
#include "real/core/real_from_fraction.h"
#include "real/core/real_mul.h"
#include "real/core/real_mul10.h"
#include "real/core/real_sub.h"
#include "real/real_types.h"
