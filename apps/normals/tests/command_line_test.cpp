// normals as a shell runs it: -h/--help and -V/--version are answered before
// the program starts; any other argument is a usage error.
#include <gtest/gtest.h>

#include <string>

#include "command_run/command_run.h"

namespace {

const std::string USAGE_LINE = "Usage: normals [-h | --help | -V | --version]\n";

struct OptionCase {
  std::vector<std::string> args;
  std::string out;  // what the output starts with
};

const OptionCase OPTION_CASES[] = {
    {{"--help"}, USAGE_LINE},
    {{"-h"}, USAGE_LINE},
    {{"--version"}, "normals " NORMALS_VERSION "\n" + VERSION_NOTICE},
    {{"-V"}, "normals " NORMALS_VERSION "\n" + VERSION_NOTICE},
    {{"--help", "--version"}, USAGE_LINE},
    {{"-V", "file"}, "normals " NORMALS_VERSION "\n" + VERSION_NOTICE},
};

TEST(NormalsCommand, HelpAndVersion) {
  for (const OptionCase& c : OPTION_CASES) {
    const CommandRun run = run_command(NORMALS_PATH, {c.args, "", ""});
    ASSERT_TRUE(run.exited) << c.args[0];
    EXPECT_EQ(run.status, 0) << c.args[0];
    EXPECT_TRUE(run.out.starts_with(c.out)) << c.args[0] << ": " << run.out;
    EXPECT_EQ(run.err, "") << c.args[0];
  }
  const CommandRun help = run_command(NORMALS_PATH, {{"--help"}, "", ""});
  EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
  EXPECT_EQ(run_command(NORMALS_PATH, {{"--version"}, "", ""}).out, "normals " NORMALS_VERSION "\n" + VERSION_NOTICE);
}

// Anything but the four options, before them or alone: the usage on
// standard error, exit 2, and the program never starts.
TEST(NormalsCommand, OtherArgumentsAreAUsageError) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"file"}, {"-x", "--help"}, {"--helpx"}, {"-"}, {"--"}, {"-hV"},
        {"--foo", "--version"}, {""}}) {
    const CommandRun run = run_command(NORMALS_PATH, {args, "typed\n", ""});
    ASSERT_TRUE(run.exited) << args[0];
    EXPECT_EQ(run.status, 2) << args[0];
    EXPECT_EQ(run.out, "") << args[0];
    EXPECT_EQ(run.err, "normals: unknown argument '" + args[0] + "'\n" + USAGE_LINE +
                           "Try 'normals --help'.\n")
        << args[0];
  }
}

// An argument with control bytes is shown escaped: nothing of it can reach
// the terminal as a sequence.
TEST(NormalsCommand, UsageErrorEscapesControlBytes) {
  const CommandRun run = run_command(NORMALS_PATH, {{"\033]0;x\a"}, "", ""});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "normals: unknown argument '\\x1b]0;x\\x07'\n" + USAGE_LINE +
                         "Try 'normals --help'.\n");
}

TEST(NormalsCommand, UnwritableHelpIsAFailure) {
  const std::pair<const char*, const char*> cases[] = {{"--help", "usage"},
                                                       {"--version", "version"}};
  for (const auto& [option, what] : cases) {
    const CommandRun run = run_command(NORMALS_PATH, {{option}, "", "", true});
    EXPECT_EQ(run.status, 101) << option;
    EXPECT_EQ(run.err, std::string("normals: cannot write the ") + what +
                           " to standard output: No space left on device\n")
        << option;
  }
}

// With no descriptor left for its own use the program cannot start: 1, and
// one line on standard error that says why.
TEST(NormalsCommand, NoDescriptorLeftEndsWithOne) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer build links dynamically, and its loader needs the "
                  "descriptors this test takes away";
#endif
#if defined(NORMALS_TESTS_EMULATED)
  GTEST_SKIP() << "the emulator that runs the program needs the descriptors this test takes away";
#endif
#if defined(NORMALS_PROGRAM_DYNAMIC)
  GTEST_SKIP() << "the program links dynamically, and its loader needs the descriptors this "
                  "test takes away";
#endif
  const std::string script = std::string("ulimit -n 3 && exec ") + NORMALS_PATH;
  const CommandRun run = run_command("/bin/sh", {{"-c", script}, "typed\n", ""});
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "normals: cannot start: Too many open files\n");
}

}  // namespace
