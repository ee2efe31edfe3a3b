#pragma once
#include <cstdint>

#include "console/console.h"
#include "frame/frame.h"

// Everything the program keeps for its one run.
struct ProgramState {
  uint16_t line_counter = 0;
  uint32_t rand_seed = 0;  // the generator starts from 0 at every start
  Frame frame;
  Console console;
};
