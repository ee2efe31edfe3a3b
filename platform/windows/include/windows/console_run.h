#pragma once

struct Platform;

// The program a host runs: it never returns, it ends through DOS.
using ConsoleProgram = void (*)(Platform& platform);

// Sets up the console host (the console's modes and control handler, or
// the transcript and the bytes of standard input), builds the simulated PC
// at the console's size and colours and its DOS, and runs `program` on them.
[[noreturn]] void console_run(ConsoleProgram program);
