#pragma once
#include <string>

#include "sim/simulated_pc.h"

// The simulated screen as text, for comparing in tests.
std::string row_text(const SimulatedPc& pc, int row);  // trailing blanks kept
std::string screen_text(const SimulatedPc& pc);        // rows trimmed, joined by '\n'
