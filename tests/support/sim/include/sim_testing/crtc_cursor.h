#pragma once
#include <cstdint>

#include "sim/simulated_pc.h"

// The cursor location the 6845 shows (registers 0Eh and 0Fh), read through
// its ports as a program would. The machine is left as found: the index
// register is put back, and the machine's observer sees none of it.
uint16_t crtc_cursor_location(SimulatedPc& pc);
