#pragma once
#include <windows.h>

// The console's input modes while its keys are ours, from the modes found:
// Ctrl-C a key, each key at once and unechoed, keys as key events, no mouse,
// a change of the buffer's size an event; every other bit as found. Echo is
// off whenever line input is, which Windows requires (wine does not).
DWORD key_input_mode(DWORD found);
