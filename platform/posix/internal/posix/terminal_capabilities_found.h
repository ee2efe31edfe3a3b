#pragma once
#include "terminal/terminal_capabilities.h"

// What terminal `term` (TERM; screen `fd`) takes, from the terminal
// database, into `caps`. False when it cannot address the cursor (TERM=dumb,
// an entry without a cursor address or erases the renderer can use): the
// transcript is for it. A terminal the database does not know, or no
// database, gets the ANSI set.
bool find_terminal_capabilities(const char* term, int fd, TerminalCapabilities& caps);
