/*
 * Walks real6calc's arguments from left to right and collects file names until an option ends the
 * walk. Help, version and an unknown option return at once with their text, and the files
 * collected so far are dropped. No file is opened here, so a wrong name is not noticed at this
 * stage.
 */
#include "command_line/command_line.h"

namespace {

constexpr char USAGE_LINE[] = "Usage: real6calc [-h | --help | -V | --version] [FILE]...\n";

constexpr char ABOUT[] =
    "Answers six-byte real requests, one a line, from each FILE in order (\"-\"\n"
    "or none: standard input) on standard output, one answer line each, or\n"
    "\"invalid\" with the reason on standard error.\n"
    "\n"
    "Requests (V a value: 12 hex digits, exponent byte first; S a seed: 8 hex\n"
    "digits; W and D decimal integers):\n"
    "  add V V   sub V V   mul V V   div V V   mul10 V\n"
    "  text V D  field V W D  random S  normal V V S\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n";

constexpr char SLASH_HELP[] = "  /?             the same as --help\n";

// Kept apart from ABOUT so that help() can put the /? line between the option list and this
// paragraph.
constexpr char EXIT_STATUS[] =
    "\n"
    "Exit status: 0 every line answered, 1 some line invalid, 2 a file that\n"
    "could not be read, answers that could not be written, or a usage error.\n";

constexpr char VERSION[] = "real6calc " NORMALS_VERSION "\n" NORMALS_VERSION_NOTICE;

std::string help(const CommandHost& host) {
  std::string text = std::string(USAGE_LINE) + ABOUT;
  if (host.slash_help) text += SLASH_HELP;
  text += EXIT_STATUS;
  if (host.manual_pages) text += "See real6calc(1).\n";
  return text;
}

}  // namespace

CommandLine real6calc_command_line(int argc, char** argv, const CommandHost& host) {
  CommandLine line;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!options_ended && (arg == "-h" || arg == "--help" || (host.slash_help && arg == "/?"))) {
      return CommandLine{CommandAction::HELP, help(host), {}, "cannot write to standard output"};
    }
    // A lone "-" must be taken as a file before the option tests. After "--" everything is a file:
    // "-- -n.txt --" gives "-n.txt" and "--".
    if (options_ended || arg == "-" || !arg.starts_with('-')) {
      // The pointer from argv is stored, not a copy, so argv must outlive the result.
      line.files.push_back(argv[i]);
    } else if (arg == "--") {
      options_ended = true;
    } else if (arg == "-V" || arg == "--version") {
      return CommandLine{CommandAction::VERSION, VERSION, {}, "cannot write to standard output"};
    } else {
      return CommandLine{CommandAction::USAGE_ERROR,
                         "real6calc: unknown option '" + shown_argument(arg) + "'\n" +
                             USAGE_LINE + "Try 'real6calc --help'.\n",
                         {}};
    }
  }
  // With no file named the list stays empty; no "-" is put in for standard input.
  return line;
}
