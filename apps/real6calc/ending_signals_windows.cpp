#include "real6calc/ending_signals.h"

#include <cstdlib>

// The console's Ctrl-C and Ctrl-Break end the process by the system's own
// handler, as before: nothing is caught here.
void catch_ending_signals() {}

bool end_requested() { return false; }

void end_as_requested() { std::_Exit(1); }
