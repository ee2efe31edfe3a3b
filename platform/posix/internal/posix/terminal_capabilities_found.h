#pragma once
#include "posix/terminfo_file.h"
#include "terminal/terminal_capabilities.h"

// What terminal `term` (TERM) takes, from its entry in the terminal
// database, into `caps`. False when it cannot address the cursor
// (TERM=dumb, an entry without a cursor address or the erases the renderer
// uses): the transcript is for it. A terminal with no sound entry in the
// places gets the ANSI set.
bool find_terminal_capabilities(const char* term, const TerminfoPlaces& places,
                                TerminalCapabilities& caps);
// In the places the environment names.
bool find_terminal_capabilities(const char* term, TerminalCapabilities& caps);
