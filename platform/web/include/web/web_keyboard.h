#pragma once

class SimulatedPc;

// Moves the keys typed in the page into the BIOS buffer while it has room;
// the rest wait in the page, in order. A break key pressed comes first: the
// PC's break (vector 1Bh, the buffer emptied, 0000h put in).
void push_typed_keys(SimulatedPc& pc);

// Yields to the browser until a key is typed, then takes it.
bool wait_for_typed_key(SimulatedPc& pc);
