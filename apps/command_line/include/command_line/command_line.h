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

// `argument` as a terminal can show it: as it is when it holds no control
// byte (C0, DEL, C1 alone or in UTF-8); else each of those as \xHH and each
// backslash doubled, so that no escape sequence reaches the terminal.
std::string shown_argument(std::string_view argument);
