#pragma once

struct Platform;

// The program a host runs: it never returns, it ends through DOS.
using HostProgram = void (*)(Platform& platform);

// Sets up the Linux host (descriptors held, signals, terminal or transcript,
// keyboard), builds the simulated PC at the terminal's size and its DOS, and
// runs `program` on them.
[[noreturn]] void posix_run(HostProgram program);
