#pragma once
#include <cstdint>

#include "sim/simulated_pc.h"

// DOS's critical error as a failing call meets it: enters vector 24h with
// the code and the function, and gives back the error code the call
// returns.
uint16_t enter_critical_error(SimulatedPc& pc, uint8_t function, uint8_t critical_code);
