#pragma once
#include "terminal/terminal_capabilities.h"
#include "terminal/terminfo_entry.h"

// What a terminal of that database entry takes, into `caps`. False when it
// cannot address the cursor, or lacks the erases the renderer uses: the
// transcript is for it. Sequences the renderer would send are taken only
// where the entry's gives exactly the ANSI set's; else the renderer does
// without (no colours, no autowrap switch, ...).
bool capabilities_from_entry(const TerminfoEntry& entry, TerminalCapabilities& caps);
