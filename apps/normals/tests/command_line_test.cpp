// normals as a shell runs it: --help and --version are answered before the
// program starts; any other argument changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "command_run.h"

namespace {

const std::string USAGE_LINE = "Usage: normals [--help | --version]\n";

struct OptionCase {
  std::vector<std::string> args;
  std::string out;  // what the output starts with
};

const OptionCase OPTION_CASES[] = {
    {{"--help"}, USAGE_LINE},
    {{"--version"}, "normals " NORMALS_VERSION "\n" + VERSION_NOTICE},
    {{"file", "--version"}, "normals " NORMALS_VERSION "\n" + VERSION_NOTICE},
    {{"--help", "--version"}, USAGE_LINE},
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

TEST(NormalsCommand, OtherArgumentsAreIgnored) {
  const CommandRun plain = run_command(NORMALS_PATH, {{}, "typed\n", ""});
  ASSERT_EQ(plain.status, 0);
  ASSERT_TRUE(plain.out.starts_with(" 78.75\n102.19\n")) << plain.out;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"file"}, {"-x", "--helpx"}, {"-", "--"}}) {
    const CommandRun run = run_command(NORMALS_PATH, {args, "typed\n", ""});
    EXPECT_EQ(run.status, plain.status) << args[0];
    EXPECT_EQ(run.out, plain.out) << args[0];
    EXPECT_EQ(run.err, plain.err) << args[0];
  }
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
  const std::string script = std::string("ulimit -n 3 && exec ") + NORMALS_PATH;
  const CommandRun run = run_command("/bin/sh", {{"-c", script}, "typed\n", ""});
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "normals: cannot start: Too many open files\n");
}

}  // namespace
