#pragma once
#include <cstdint>

#include "sim/simulated_pc.h"

// The machine a host with a screen of `columns` x `rows` cells runs: that
// size (a one-row screen shows the row with the cursor, so at least two),
// and a tick counter that sees one value for as many reads as a tick has
// milliseconds, so the start-up's delay calibration, whose figure nothing
// reads, takes some sixty reads instead of a thousand.
MachineConfig host_machine_config(uint16_t columns, uint16_t rows);
