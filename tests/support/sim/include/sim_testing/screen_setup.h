#pragma once
#include <string>
#include <vector>

#include "sim/simulated_pc.h"

// A screen put in place before the program runs: what a DOS prompt or an
// earlier program left in video memory.

// The cell at row, column of page 0 in the current mode's video memory.
void set_cell(SimulatedPc& pc, int row, int column, CharacterAttribute value);

// The characters of the first rows, in the machine's start attribute, cut
// to the screen's size.
void put_start_text(SimulatedPc& pc, const std::vector<std::string>& rows);
