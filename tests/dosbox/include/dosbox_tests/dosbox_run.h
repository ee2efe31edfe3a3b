#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dosbox_tests/cross_check_cases.h"

struct DosboxRun {
  std::string failure;                      // empty when every program ran and wrote its dump
  std::vector<std::vector<uint8_t>> dumps;  // one a case, in order
};

// Assembles each case's program with nasm and runs them all in one headless
// DOSBox: SDL's dummy video and audio, every device off, fixed cycles, a
// private HOME, a time limit. Everything lives in a scratch folder removed
// afterwards.
DosboxRun run_in_dosbox(const std::vector<CrossCheckCase>& cases);
