// The two programs' command lines as each host takes them.
#include "command_line/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr CommandHost POSIX{.slash_help = false, .manual_pages = true};
constexpr CommandHost WINDOWS{.slash_help = true, .manual_pages = false};

struct Args {
  explicit Args(std::vector<std::string> words) : words_(std::move(words)) {
    pointers_.push_back(const_cast<char*>("program"));
    for (std::string& w : words_) pointers_.push_back(w.data());
  }
  int argc() const { return static_cast<int>(pointers_.size()); }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> pointers_;
};

CommandLine normals(std::vector<std::string> words, const CommandHost& host) {
  Args args(std::move(words));
  return normals_command_line(args.argc(), args.argv(), host);
}

CommandLine real6calc(std::vector<std::string> words, const CommandHost& host) {
  Args args(std::move(words));
  return real6calc_command_line(args.argc(), args.argv(), host);
}

struct ActionCase {
  std::vector<std::string> words;
  CommandAction posix;
  CommandAction windows;
};

TEST(CommandLine, NormalsOptionsOnEachHost) {
  const ActionCase cases[] = {
      {{}, CommandAction::RUN, CommandAction::RUN},
      {{"-h"}, CommandAction::HELP, CommandAction::HELP},
      {{"--help", "x"}, CommandAction::HELP, CommandAction::HELP},
      {{"-V"}, CommandAction::VERSION, CommandAction::VERSION},
      {{"/?"}, CommandAction::USAGE_ERROR, CommandAction::HELP},
      {{"x", "--help"}, CommandAction::USAGE_ERROR, CommandAction::USAGE_ERROR},
      {{"-?"}, CommandAction::USAGE_ERROR, CommandAction::USAGE_ERROR},
  };
  for (const ActionCase& c : cases) {
    const std::string name = c.words.empty() ? "(none)" : c.words[0];
    EXPECT_EQ(normals(c.words, POSIX).action, c.posix) << name;
    EXPECT_EQ(normals(c.words, WINDOWS).action, c.windows) << name;
  }
}

TEST(CommandLine, Real6calcOptionsOnEachHost) {
  const ActionCase cases[] = {
      {{"a.txt", "-"}, CommandAction::RUN, CommandAction::RUN},
      {{"-h"}, CommandAction::HELP, CommandAction::HELP},
      {{"a.txt", "--help"}, CommandAction::HELP, CommandAction::HELP},
      {{"-V"}, CommandAction::VERSION, CommandAction::VERSION},
      {{"--version"}, CommandAction::VERSION, CommandAction::VERSION},
      {{"/?"}, CommandAction::RUN, CommandAction::HELP},  // a file's name on POSIX
      {{"--", "/?", "-h"}, CommandAction::RUN, CommandAction::RUN},
      {{"-x"}, CommandAction::USAGE_ERROR, CommandAction::USAGE_ERROR},
  };
  for (const ActionCase& c : cases) {
    EXPECT_EQ(real6calc(c.words, POSIX).action, c.posix) << c.words[0];
    EXPECT_EQ(real6calc(c.words, WINDOWS).action, c.windows) << c.words[0];
  }
  // The files are the arguments themselves, in order.
  Args args({"a.txt", "--", "-n.txt", "-"});
  const CommandLine files = real6calc_command_line(args.argc(), args.argv(), POSIX);
  ASSERT_EQ(files.files.size(), 3u);
  EXPECT_EQ(files.files[0], args.argv()[1]);
  EXPECT_STREQ(files.files[1], "-n.txt");
  EXPECT_STREQ(files.files[2], "-");
}

// One text on every host; the manual named only where it is installed, /?
// only where it is taken.
TEST(CommandLine, HelpNamesWhatTheHostHas) {
  for (auto [parse, manual] :
       {std::pair{&normals, "See normals(1)."}, std::pair{&real6calc, "See real6calc(1)."}}) {
    const std::string posix = parse({"-h"}, POSIX).text;
    const std::string windows = parse({"-h"}, WINDOWS).text;
    EXPECT_NE(posix.find(manual), std::string::npos) << posix;
    EXPECT_EQ(windows.find(manual), std::string::npos) << windows;
    EXPECT_EQ(posix.find("/?"), std::string::npos) << posix;
    EXPECT_NE(windows.find("/?"), std::string::npos) << windows;
    EXPECT_EQ(posix.substr(0, posix.find('\n')), windows.substr(0, windows.find('\n')));
  }
  EXPECT_NE(normals({"-h"}, POSIX).text.find("Ctrl-Break"), std::string::npos);
}

TEST(CommandLine, UsageErrorShowsTheArgumentSafely) {
  EXPECT_EQ(normals({"x\033[2J"}, POSIX).text,
            "normals: unknown argument 'x\\x1b[2J'\n"
            "Usage: normals [-h | --help | -V | --version]\n"
            "Try 'normals --help'.\n");
  EXPECT_EQ(real6calc({"-\x9b" "1m"}, WINDOWS).text,
            "real6calc: unknown option '-\\x9b1m'\n"
            "Usage: real6calc [-h | --help | -V | --version] [FILE]...\n"
            "Try 'real6calc --help'.\n");
}

// Each kind of byte, one way: printable ASCII and well-formed UTF-8 as they
// are, every other byte as \xhh.
TEST(CommandLine, ShownArgumentShowsEachKindOfByteOneWay) {
  const std::pair<std::string, std::string> cases[] = {
      // printable ASCII
      {"plain ~", "plain ~"},
      {"a\\b", "a\\b"},                       // nothing to escape: as it is
      // C0 controls and DEL
      {"\x1b]0;x\x07", "\\x1b]0;x\\x07"},     // OSC: ESC and BEL
      {"\n", "\\x0a"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"a\\b\x7f", "a\\\\b\\x7f"},            // escaped, so the backslash doubles
      // C1 controls
      {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},      // CSI in UTF-8
      {"\x9b" "2J", "\\x9b2J"},               // CSI alone
      // well-formed UTF-8
      {"caf\xc3\xa9", "caf\xc3\xa9"},
      {"\xc2\xa0", "\xc2\xa0"},                // U+00A0, just past C1
      {"\xe2\x80\x9c" "q", "\xe2\x80\x9c" "q"},  // 80..9F inside a sequence stays
      {"\xed\x9f\xbf", "\xed\x9f\xbf"},          // U+D7FF, below the surrogates
      {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},  // U+10FFFF
      // invalid UTF-8, each byte
      {"caf\xe9", "caf\\xe9"},                 // a Latin-1 letter: a stray byte
      {"\xe2\x80", "\\xe2\\x80"},             // cut short
      {"\xc0\x9b", "\\xc0\\x9b"},             // overlong ESC, two bytes
      {"\xe0\x80\x9b", "\\xe0\\x80\\x9b"},   // overlong ESC, three bytes
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},   // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
  };
  for (const auto& [argument, shown] : cases) EXPECT_EQ(shown_argument(argument), shown) << shown;
}

}  // namespace
