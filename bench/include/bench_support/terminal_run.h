#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A program run in a pseudo-terminal of a given size, as a user at a terminal
// runs it: the keys are typed once it has put the terminal in raw mode.
struct TerminalRun {
  bool ok = false;         // ran to exit code 0 within the deadline
  std::string error;       // why not, when !ok
  std::string output;      // every byte the program sent to the terminal
  long page_faults = 0;    // the child's, as the kernel counted them
};

TerminalRun run_in_terminal(const char* path, uint16_t columns, uint16_t rows,
                            const std::string& keys);
