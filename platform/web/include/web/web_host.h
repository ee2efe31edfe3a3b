#pragma once

struct Platform;

// The program the page runs: it never returns, it ends through DOS.
using WebProgram = void (*)(Platform& platform);

// Builds the simulated PC as the page asks for it (argv[1] and argv[2] the
// columns and rows, each 1..255, else 80 x 25; argv[3] the attribute of the
// screen at start, else 07h; argv[4] 1 for the 40-column text mode 01h, which
// makes the screen 40 columns wide, else mode 03h), its DOS and the page's
// hooks, and runs `program` on them.
[[noreturn]] void web_run(WebProgram program, int argc, char** argv);
