#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dosbox_tests/cross_check_cases.h"

// What one difference is, as the known differences list it ("mode 3: BIOS
// data area 0060h cursor shape"), mapped to both sides' values.
using Differences = std::map<std::string, std::string>;

// Where the simulated PC's dump and DOSBox's differ for one case: each
// register kept, the cursor registers, each BIOS data area field the
// simulated PC keeps, and the cells of video memory, a row at a time.
Differences dump_differences(const CrossCheckCase& c, const std::vector<uint8_t>& simulated,
                             const std::vector<uint8_t>& dosbox);
