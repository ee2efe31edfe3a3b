#pragma once
#include "sim/pc_dos.h"

// DOS in the page: handles 0 to 2 are the console device (the page's
// keyboard and screen), 3 and 4 closed; 4Ch ends the run and the page shows
// its exit code. The break key needs no watch: keys arrive only while the
// program waits for one. No divide fault enters vector 00h: WebAssembly
// traps on a division by zero and the module cannot resume, so 00h is
// reached only when raised. The machine is the device's context.
DosDevice web_dos_device(SimulatedPc& pc);
