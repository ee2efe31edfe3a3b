#pragma once
#include <string_view>

#include "sim/simulated_pc.h"

// The console's two ways of putting text on the machine's screen, as a host
// sees them through its hooks.

// The direct path with a run of text: cells stored at the cursor, CR, LF,
// wrap and scroll by its rules, and the cursor set in the BIOS data area and
// the 6845 only at the end.
void direct_write(SimulatedPc& pc, std::string_view text);

// The echo path: one character at a time through the BIOS services.
void bios_write(SimulatedPc& pc, std::string_view text);
