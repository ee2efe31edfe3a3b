#pragma once
#include <cstdint>

#include "frame/frame.h"
#include "real/real6.h"

// The program's deviate: a stack check for its 14 bytes of locals, then the
// twelve draws through the operations that stop the program on overflow.
inline constexpr uint16_t NORMAL_DEVIATE_FRAME_SIZE = 14;

Real6 normal_deviate(Frame& frame, uint32_t& rand_seed, Real6 mean, Real6 sd);
