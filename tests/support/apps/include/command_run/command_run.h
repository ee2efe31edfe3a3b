#pragma once
// Runs one of the built executables as a user would from a shell: with
// arguments, a standard input, and what it writes collected.
#include <string>
#include <vector>

struct CommandRun {
  bool exited = false;  // false: ended by a signal
  int status = -1;
  std::string out;
  std::string err;
};

struct CommandSetup {
  std::vector<std::string> args;
  std::string input;
  std::string directory;  // the working directory; empty for this one
  bool output_full = false;  // standard output a device that takes nothing
};

// What --version prints after the name and version: copyright and licence.
inline const std::string VERSION_NOTICE =
    "Copyright 2026 the normals authors\nSPDX-License-Identifier: MIT\n";

CommandRun run_command(const std::string& path, const CommandSetup& setup);
