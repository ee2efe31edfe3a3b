#pragma once
#include <string>
#include <string_view>
#include <vector>

// The command lines of normals and real6calc: their options, their help,
// usage and version texts, the same on every host, which only says what is
// its own.

// What the host adds: Windows' /? for help; the manual pages where they are
// installed, so that the help names them only there.
struct CommandHost {
  bool slash_help = false;
  bool manual_pages = false;
};

enum class CommandAction { RUN, HELP, VERSION, USAGE_ERROR };

// What a command line asks for. HELP and VERSION: `text` for standard
// output; USAGE_ERROR: `text` for standard error, and the exit code is
// USAGE_EXIT_CODE. RUN: real6calc's files in order ("-" standard input).
struct CommandLine {
  CommandAction action = CommandAction::RUN;
  std::string text;
  std::vector<const char*> files;
  // HELP and VERSION: what could not be written when the text could not.
  const char* failure = nullptr;
};

// The exit code of a command line a program does not take.
inline constexpr int USAGE_EXIT_CODE = 2;

// normals takes no argument: the first one is help, version or a usage error.
CommandLine normals_command_line(int argc, char** argv, const CommandHost& host);

// real6calc takes files and, anywhere before "--", help and version: the
// first option decides.
CommandLine real6calc_command_line(int argc, char** argv, const CommandHost& host);

// Text from outside (an argument, a file name, a request line) as a
// terminal can show it. Printable ASCII and well-formed UTF-8 stand as they
// are; every other byte is \xhh: C0 controls, DEL, C1 controls (alone or in
// UTF-8) and each byte of invalid UTF-8 (a stray or cut-short byte, an
// overlong form, a surrogate, past U+10FFFF). Once a byte is escaped, each
// backslash is doubled, so that text reads back; text with nothing to escape
// is left as it is (a Windows path keeps its backslashes), even where it
// holds what looks like an escape.
std::string shown_argument(std::string_view argument);
