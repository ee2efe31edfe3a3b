#pragma once
#include <cstdint>
#include <vector>

#include "dosbox_tests/cross_check_cases.h"

// Makes a case's calls on a fresh simulated PC (80 x 25, EGA/VGA, mode 3)
// through its VideoBios and DOS, and gives the dump its program would have
// written there.
std::vector<uint8_t> run_on_simulated_pc(const CrossCheckCase& c);
