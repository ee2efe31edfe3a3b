// real6calc as a shell runs it: its options, its file arguments and the
// reasons it gives on standard error.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "command_run/command_run.h"

namespace {

// A directory of request files, the working directory of each run.
class Real6calcCommand : public ::testing::Test {
 protected:
  // Each test gets a directory of its own with the same four files, so no test sees what another
  // left.
  void SetUp() override {
    // mkdtemp writes the name it chose over the X's, so this has to be a writable array.
    char pattern[] = "/tmp/real6calc-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    write("a.txt", "add 810000000000 810000000000\nfoo\n");
    write("b.txt", "random 00000000\nadd 1");  // its last line without LF
    // The leading dash makes the name look like an option, for the case that passes it after "--".
    write("-n.txt", "mul10 810000000000\n");
    write("empty.txt", "");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Inside the fixture this name hides the write of unistd.h. A failed open ends only this helper,
  // not SetUp. The text must hold no NUL, as fputs stops at one.
  void write(const std::string& name, const std::string& text) {
    std::FILE* f = std::fopen((dir_ + "/" + name).c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }

  // Runs start in this directory and name their files without a path, so the expected messages
  // hold "a.txt" and not the random directory name.
  std::string dir_;
};

// These strings go into the table below when it is built, so they must stay defined above it.
const std::string USAGE_LINE = "Usage: real6calc [-h | --help | -V | --version] [FILE]...\n";
const std::string A_ANSWERS = "820000000000\ninvalid\n";
const std::string A_REASON = "real6calc: a.txt:2: unknown request \"foo\"\n";
const std::string B_ANSWERS = "610000000000 00000001\ninvalid\n";
const std::string B_REASON = "real6calc: b.txt:2: add takes 2 fields, not 1\n";

// One run: its arguments and standard input, then the exit status and the exact text expected on
// each output.
struct CommandCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  int status;
  std::string out;
  std::string err;
  bool out_starts = false;  // `out` only starts the output
};

const CommandCase CASES[] = {
    {"version", {"--version"}, "", 0, "real6calc " NORMALS_VERSION "\n" + VERSION_NOTICE, ""},
    {"short version", {"-V"}, "", 0, "real6calc " NORMALS_VERSION "\n" + VERSION_NOTICE, ""},
    {"short help", {"-h"}, "", 0, USAGE_LINE, "", true},
    {"-h after -- is a file", {"--", "-h"}, "", 2, "",
     "real6calc: -h: No such file or directory\n"},
    {"unknown option", {"--bogus", "a.txt"}, "", 2, "",
     "real6calc: unknown option '--bogus'\n" + USAGE_LINE + "Try 'real6calc --help'.\n"},
    {"unknown short option", {"-x"}, "", 2, "",
     "real6calc: unknown option '-x'\n" + USAGE_LINE + "Try 'real6calc --help'.\n"},
    {"an escape in an option is shown escaped", {"-\033[2J"}, "", 2, "",
     "real6calc: unknown option '-\\x1b[2J'\n" + USAGE_LINE + "Try 'real6calc --help'.\n"},
    {"standard input", {}, "add 810000000000 810000000000\nadd 81 0\n", 1,
     "820000000000\ninvalid\n",
     "real6calc: (standard input):2: add: field 1 \"81\" is not a value (12 hex digits)\n"},
    {"all valid", {"-"}, "random 00000000\n# note\n\n", 0, "610000000000 00000001\n", ""},
    {"files in order, lines counted in each", {"a.txt", "-", "b.txt"}, "pow\n", 1,
     A_ANSWERS + "invalid\n" + B_ANSWERS,
     A_REASON + "real6calc: (standard input):1: unknown request \"pow\"\n" + B_REASON},
    {"a file left out: standard input unread", {"b.txt"}, "pow\n", 1, B_ANSWERS, B_REASON},
    {"missing file passed over", {"missing.txt", "b.txt"}, "", 2, B_ANSWERS,
     "real6calc: missing.txt: No such file or directory\n" + B_REASON},
    {"directory", {"."}, "", 2, "", "real6calc: .: Is a directory\n"},
    {"an escape in a file name is shown escaped", {"x\033]0;t\007y"}, "", 2, "",
     "real6calc: x\\x1b]0;t\\x07y: No such file or directory\n"},
    {"empty file", {"empty.txt"}, "", 0, "", ""},
    {"a name after -- is a file", {"--", "-n.txt"}, "", 0, "840000000020\n", ""},
    {"--help after a file still helps", {"a.txt", "--help", "missing.txt"}, "", 0, USAGE_LINE, "",
     true},
};

TEST_F(Real6calcCommand, OptionsFilesAndReasons) {
  for (const CommandCase& c : CASES) {
    const CommandRun run = run_command(REAL6CALC_PATH, {c.args, c.input, dir_});
    // The status is compared only for a run that exited; otherwise the test ends here and the
    // remaining cases are not run.
    ASSERT_TRUE(run.exited) << c.name;
    EXPECT_EQ(run.status, c.status) << c.name;
    if (c.out_starts) {
      EXPECT_TRUE(run.out.starts_with(c.out)) << c.name << ": " << run.out;
    } else {
      EXPECT_EQ(run.out, c.out) << c.name;
    }
    EXPECT_EQ(run.err, c.err) << c.name;
  }
}

TEST_F(Real6calcCommand, HelpShowsUsageRequestsAndExitStatus) {
  const CommandRun run = run_command(REAL6CALC_PATH, {{"--help"}, "", dir_});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.starts_with(USAGE_LINE)) << run.out;
  // Looks for samples of the help, not its full text, so its other wording can change without
  // breaking the test.
  for (const char* part : {"add V V", "normal V V S", "--version", "Exit status"})
    EXPECT_NE(run.out.find(part), std::string::npos) << part;
  EXPECT_EQ(run.err, "");
}

// Covers both ways of writing to standard output: the help and version through stdio, and the
// answers through the run's own buffer. Each must end with status 2.
TEST_F(Real6calcCommand, UnwritableOutputIsAFailure) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"--version"}, {"b.txt"}}) {
    CommandSetup setup{args, "", dir_, true};
    const CommandRun run = run_command(REAL6CALC_PATH, setup);
    EXPECT_EQ(run.status, 2) << args[0];
    if (args[0] == "b.txt") {
      EXPECT_EQ(run.err, B_REASON + "real6calc: cannot write the answers: No space left on device\n");
    }
  }
}

}  // namespace
