// Both programs under the limits a shell can set and the faults a run can
// meet: no output space (ulimit -f 0, a full device mid-file), no address
// space (ulimit -v), a 16 KB stack (ulimit -s 16), and a SIGTERM while the
// input never pauses. Each gives its one line on standard error and its
// code, or its signal, never a crash or a silent end.
#include <fcntl.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "faults_tests/fault_fixture.h"

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct ShellRun {
  bool exited = false;
  int code = -1;
  int signal = 0;
  std::string out;
  std::string err;
};

// `command` under `sh -c`, after `limits` (ulimit options): its standard
// output a file of `dir`, its standard error a pipe (no file limit applies
// to one), `input` its standard input, and the test's environment, or only
// PATH with `path_only`.
ShellRun run_limited(const TempDir& dir, const std::string& limits, const std::string& command,
                     const std::string& input = "\n", bool path_only = false) {
  const std::string in = dir.file("in");
  std::ofstream(in) << input;
  const std::string script =
      "ulimit -c 0; " + limits + "; exec " + command + " <" + in + " >" + dir.file("out");
  const char* path = getenv("PATH");
  const std::string path_entry = std::string("PATH=") + (path ? path : "/usr/bin:/bin");
  char* const path_environment[] = {const_cast<char*>(path_entry.c_str()), nullptr};
  char* const argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"),
                        const_cast<char*>(script.c_str()), nullptr};
  int err[2];
  if (pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(err[1], 2);
    close_range(3, ~0u, 0);
    execve("/bin/sh", argv, path_only ? path_environment : environ);
    _exit(127);
  }
  close(err[1]);
  ShellRun run;
  char buffer[4096];
  ssize_t n;
  while ((n = read(err[0], buffer, sizeof buffer)) > 0) run.err.append(buffer, size_t(n));
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exited = WIFEXITED(status);
  run.code = run.exited ? WEXITSTATUS(status) : -1;
  run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  run.out = read_file(dir.file("out"));
  return run;
}

bool sanitized_build() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

// A file size limit of nothing: each write is EFBIG, said as any failed
// write, the help and version included; SIGXFSZ ends neither program.
TEST(Limits, NoFileSpaceIsAFailedWrite) {
  REQUIRE_PROGRAM();
  const std::string normals = program_path();
  const struct {
    std::string command;
    int code;
    const char* line;
  } cases[] = {
      {normals, 101, "normals: cannot write the transcript to standard output: File too large\n"},
      {normals + " --help", 101, "normals: cannot write the usage to standard output: File too large\n"},
      {REAL6CALC_PATH, 2, "real6calc: cannot write the answers: File too large\n"},
      {std::string(REAL6CALC_PATH) + " --help", 2,
       "real6calc: cannot write to standard output: File too large\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const TempDir dir;
    const ShellRun run = run_limited(dir, "ulimit -f 0", c.command, "add 810000000000 810000000000\n");
    EXPECT_TRUE(run.exited) << "signal " << run.signal;
    EXPECT_EQ(run.code, c.code);
    EXPECT_EQ(run.err, c.line);
  }
}

// Answers that stop fitting mid-file: one line for the failure, and no
// line judged after it (the piece a read cut off is no line), nor any file
// named after it opened (a missing one would say so).
TEST(Limits, WriteFailureMidFileJudgesNoMoreLines) {
  const TempDir dir;
  const std::string requests = dir.file("same10k");
  {
    std::ofstream out(requests);
    for (int i = 0; i < 10000; ++i) out << "add 810000000000 810000000000\n";
  }
  for (const bool from_input : {false, true}) {
    SCOPED_TRACE(from_input ? "standard input" : "a named file");
    const std::string command = std::string(REAL6CALC_PATH) + (from_input ? " -" : " " + requests) +
                                " " + dir.file("missing");
    const std::string script = "exec " + command + (from_input ? " <" + requests : "") +
                               " >/dev/full 2>" + dir.file("err");
    ASSERT_EQ(std::system(script.c_str()), 2 << 8);
    EXPECT_EQ(read_file(dir.file("err")), "real6calc: cannot write the answers: No space left on device\n");
  }
}

// Address space too small for the answers' buffer: one line and 2, never an
// abort. The limit where that happens depends on the libraries loaded, so a
// range of limits is tried: each either runs whole, fails in the loader (not
// the program's to report), or gives the line.
TEST(Limits, NoMemoryIsOneLineAndAFailure) {
#if defined(NORMALS_TESTS_EMULATED)
  GTEST_SKIP() << "the emulator reserves more address space than the limit leaves";
#endif
  if (sanitized_build()) GTEST_SKIP() << "a sanitizer's runtime needs more address space than any limit leaves";
  int reported = 0;
  for (int kilobytes = 3000; kilobytes <= 12000; kilobytes += 250) {
    SCOPED_TRACE("ulimit -v " + std::to_string(kilobytes));
    const TempDir dir;
    const ShellRun run = run_limited(dir, "ulimit -v " + std::to_string(kilobytes), REAL6CALC_PATH,
                                     "add 810000000000 810000000000\n");
    ASSERT_TRUE(run.exited) << "signal " << run.signal << ": " << run.err;
    if (run.code == 127) continue;  // the dynamic loader could not map a library
    if (run.code == 0) {
      EXPECT_EQ(run.out, "820000000000\n");
      continue;
    }
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "real6calc: cannot get memory: Cannot allocate memory\n");
    ++reported;
  }
  EXPECT_GT(reported, 0) << "no limit left the loader room and the program none";
}

// A 16 KB stack: the host's start-up fits, every time, and the program's
// own stack check, not a crash, decides. A program linked dynamically gets
// 32 KB: the loader's frames come before the program's, and at 16 KB they
// overflow in one run of some dozens.
TEST(Limits, SixteenKilobyteStackRunsClean) {
  REQUIRE_PROGRAM();
  if (sanitized_build()) GTEST_SKIP() << "a sanitizer's frames need more stack";
#if defined(NORMALS_TESTS_EMULATED)
  GTEST_SKIP() << "the emulator that runs the program needs more than 16 KB of stack itself";
#endif
  // The limit counts the environment's strings too: the program gets PATH
  // alone, so that the environment the suite runs in (a package build's is
  // several kilobytes) does not decide whether 16 KB is enough.
#if defined(NORMALS_PROGRAM_DYNAMIC)
  const char* const limit = "ulimit -s 32";
#else
  const char* const limit = "ulimit -s 16";
#endif
  for (int i = 0; i < 20; ++i) {
    const TempDir dir;
    const ShellRun run = run_limited(dir, limit, program_path(), "\n", true);
    ASSERT_TRUE(run.exited) << "run " << i << ": signal " << run.signal;
    EXPECT_EQ(run.code, 0) << "run " << i;
    EXPECT_EQ(run.out, ten_lines_transcript() + "\n") << "run " << i;
  }
}

// Input that never pauses (/dev/zero) and a SIGTERM: the rows the program
// had finished are in the transcript, and the process ends by the signal.
TEST(Limits, TerminateDuringEndlessInputKeepsTheTranscript) {
  REQUIRE_PROGRAM();
  const TempDir dir;
  const std::string out_path = dir.file("out");
  const int in = open("/dev/zero", O_RDONLY);
  const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(in, 0);
  ASSERT_GE(out, 0);
  Child child;
  ASSERT_TRUE(start_with_descriptors(child, in, out, out));
  close(in);
  close(out);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(E2E_TIMEOUT_MS);
  while (read_file(out_path) != ten_lines_transcript() && std::chrono::steady_clock::now() < deadline) {
    poll(nullptr, 0, 5);
  }
  kill(child.pid, SIGTERM);
  const ExitStatus status = run_to_end(child, -1, {});
  ASSERT_TRUE(status.ended);
  EXPECT_EQ(status.signal, SIGTERM);
  EXPECT_EQ(read_file(out_path), ten_lines_transcript());
}

}  // namespace
