#pragma once
// The 48-bit form and the steps of the operations, by their plain names, for
// real/'s own decimal text and for callers that build values bit by bit.
#include "add_bits.h"
#include "div_bits.h"
#include "mul10_bits.h"
#include "mul_bits.h"
#include "real6_core.h"

using namespace real6_core;
