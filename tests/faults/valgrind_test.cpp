// The whole program under valgrind, in a pipe and in a terminal, on each way
// to its end that a user reaches: Enter, the end of input, and the break key.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "faults_tests/fault_fixture.h"

namespace {

// Valgrind makes the program some tens of times slower.
constexpr int VALGRIND_TIMEOUT_MS = 120000;

struct UnderValgrind {
  // Named after the running test, so the object has to be made inside a test body: outside one,
  // current_test_info() is null.
  std::string log = std::string(NORMALS_FAULTS_DIR) + "/valgrind-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";

  // The environment steers the fixture to the valgrind command, so this object must exist before a
  // program is started. The old log goes first, or report() could show an earlier run.
  UnderValgrind() {
    setenv("NORMALS_E2E_PROGRAM", NORMALS_UNDER_VALGRIND, 1);
    setenv("NORMALS_VALGRIND_LOG", log.c_str(), 1);
    std::remove(log.c_str());
  }
  ~UnderValgrind() { unsetenv("NORMALS_E2E_PROGRAM"); }

  // Gives an empty string when no log was written, so a failure message can include it in any
  // case.
  std::string report() const {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

bool program_built() {
  struct stat st {};
  return stat(NORMALS_PROGRAM, &st) == 0;
}

// Whether valgrind can run this build's programs here at all: on a target
// run natively beside the machine's own (i686 on amd64) it may stop at
// start-up, missing that target's C library symbols.
bool valgrind_starts(std::string& why) {
  const std::string log = std::string(NORMALS_FAULTS_DIR) + "/valgrind-start.log";
  setenv("NORMALS_VALGRIND_LOG", log.c_str(), 1);
  const std::string command = std::string("\"") + NORMALS_UNDER_VALGRIND + "\" --version >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  if (status == 0) return true;
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  why = text.str();
  return why.find("Fatal error at startup") == std::string::npos;
}

#define REQUIRE_PROGRAM_UNDER_VALGRIND()                                          \
  do {                                                                            \
    if (!program_built()) GTEST_SKIP() << "build/normals is not built yet";       \
    std::string why;                                                              \
    if (!valgrind_starts(why)) GTEST_SKIP() << "valgrind cannot start here: " << why; \
  } while (0)

TEST(Valgrind, PipeRunsClean) {
  REQUIRE_PROGRAM_UNDER_VALGRIND();
  UnderValgrind valgrind;
  struct Case {
    const char* name;
    const char* input;
    const char* row10;
  };
  // DEL takes the c away, so "abc", DEL, "d" leaves "abd". The literal is split because \x7fd
  // would be read as one hex escape.
  for (const Case c : {Case{"a line", "abc\x7f" "d\n", "abd"}, Case{"no input", "", ""}}) {
    const PipeRun run = run_with_pipes(c.input, VALGRIND_TIMEOUT_MS);
    ASSERT_TRUE(run.status.ended) << c.name;
    EXPECT_EQ(run.status.code, 0) << c.name << "\n" << valgrind.report();
    EXPECT_EQ(run.output, ten_lines_transcript() + c.row10 + "\n") << c.name;
  }
}

TEST(Valgrind, TerminalRunsClean) {
  REQUIRE_PROGRAM_UNDER_VALGRIND();
  UnderValgrind valgrind;
  struct Case {
    const char* name;
    const char* keys;
    int code;
  };
  // The codes are compared along with status.exited, so a program killed by a signal cannot pass
  // for one that ended by itself.
  for (const Case c : {Case{"edited line", "abc\x08x\x1b" "q\x06\r", 0}, Case{"break key", "ab\x03", 255}}) {
    PtyProgram p;
    ASSERT_TRUE(start_waiting(p, 80, 25, VALGRIND_TIMEOUT_MS))
        << c.name << "\n" << screen_dump(p.screen);
    send_keys(p, c.keys);
    const ExitStatus status = wait_exit(p, VALGRIND_TIMEOUT_MS);
    ASSERT_TRUE(status.ended) << c.name;
    EXPECT_TRUE(status.exited) << c.name << ": signal " << status.signal;
    EXPECT_EQ(status.code, c.code) << c.name << "\n" << valgrind.report();
    EXPECT_TRUE(p.screen.faults.empty()) << c.name << "\n" << screen_dump(p.screen);
    expect_terminal_restored(p);
  }
}

}  // namespace
