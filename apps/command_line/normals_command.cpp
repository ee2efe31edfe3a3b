/*
 * Settles from the first argument alone whether normals runs or only prints a text. With no
 * argument the result is RUN; otherwise it carries a finished text for help, version or a usage
 * error, built from the constants below and the host's flags. Nothing is written here: the caller
 * prints the text and picks the exit code.
 */
#include "command_line/command_line.h"

namespace {

constexpr char USAGE_LINE[] = "Usage: normals [-h | --help | -V | --version]\n";

// True of every host: a terminal, a pipe, a Windows console.
constexpr char ABOUT[] =
    "Clears the screen, prints ten pseudo-random normal deviates (mean 100,\n"
    "standard deviation 10) and waits for one line of input; Enter ends it,\n"
    "Ctrl-C breaks off (in a Windows console Ctrl-Break too). Full-screen in\n"
    "a terminal or a console, a plain transcript of the screen's rows when\n"
    "standard output is not one.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n";

constexpr char SLASH_HELP[] = "  /?             the same as --help\n";

constexpr char VERSION[] = "normals " NORMALS_VERSION "\n" NORMALS_VERSION_NOTICE;

// The /? line has to follow ABOUT directly, because ABOUT ends with the option list that it
// continues.
std::string help(const CommandHost& host) {
  std::string text = std::string(USAGE_LINE) + ABOUT;
  if (host.slash_help) text += SLASH_HELP;
  text += "\nAny other argument is a usage error (exit 2).";
  if (host.manual_pages) text += " See normals(1).";
  return text + "\n";
}

}  // namespace

// The program itself reads no command line; help and version are answered
// before it starts, and anything else is no command line it takes.
CommandLine normals_command_line(int argc, char** argv, const CommandHost& host) {
  // An argc of 0 counts as no argument too, so argv[1] is read only when it exists.
  if (argc < 2) return CommandLine{};
  const std::string_view arg = argv[1];
  // Where the host has no slash_help, "/?" falls through to the usage error.
  if (arg == "-h" || arg == "--help" || (host.slash_help && arg == "/?")) {
    return CommandLine{CommandAction::HELP, help(host), {},
                       "cannot write the usage to standard output"};
  }
  if (arg == "-V" || arg == "--version") {
    return CommandLine{CommandAction::VERSION, VERSION, {},
                       "cannot write the version to standard output"};
  }
  // An empty argument ends here as well and is shown as ''.
  return CommandLine{CommandAction::USAGE_ERROR,
                     "normals: unknown argument '" + shown_argument(arg) + "'\n" + USAGE_LINE +
                         "Try 'normals --help'.\n",
                     {}};
}
