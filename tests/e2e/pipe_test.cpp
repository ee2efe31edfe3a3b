// The program between pipes and files: the plain-text transcript.
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e_process/e2e_process.h"
#include "e2e_process/expected_screen.h"

namespace {

TEST(Pipe, EmptyInputEndsAtOnceWithZero) {
  REQUIRE_PROGRAM();
  const int null_fd = open("/dev/null", O_RDONLY);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const PipeRun run = run_on(null_fd, out[1], out[1], out[0]);
  close(null_fd);
  close(out[0]);
  close(out[1]);
  ASSERT_TRUE(run.status.ended);
  EXPECT_EQ(run.status.code, 0);
  EXPECT_EQ(run.output, ten_lines_transcript() + "\n");
}

// kill -INT while the program waits for a line from a pipe that stays open,
// also when it was started with SIGINT ignored.
TEST(Pipe, InterruptWhileWaitingEndsWith255AndNoReport) {
  REQUIRE_PROGRAM();
  for (bool ignored : {false, true}) {
    const TempDir dir;
    const std::string path = dir.file("in");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const int in_fd = open(path.c_str(), O_RDWR);  // held open: no end of input
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    StartOptions options;
    options.interrupt_ignored = ignored;
    Child child;
    ASSERT_TRUE(start_with_descriptors(child, in_fd, out[1], out[1], options));
    close(out[1]);
    std::string output;
    bool interrupted = false;
    // The ten lines are out before the program waits.
    wait_exit(child, out[0], E2E_TIMEOUT_MS, [&](std::string_view b) {
      output.append(b);
      if (!interrupted && output.size() >= ten_lines_transcript().size()) {
        interrupted = true;
        kill(child.pid, SIGINT);
      }
    });
    const ExitStatus status = child.status;
    close(out[0]);
    close(in_fd);
    close(child.exit_fd);
    ASSERT_TRUE(status.ended) << "ignored " << ignored;
    EXPECT_TRUE(status.exited) << "ignored " << ignored;
    EXPECT_EQ(status.code, 255) << "ignored " << ignored;
    EXPECT_EQ(output, ten_lines_transcript() + "^C\n") << "ignored " << ignored;
  }
}

// A transcript that cannot be written ends with 101, never 0 and never
// hanging, and one line on standard error says why, unless standard error
// is the failing file itself.
TEST(Pipe, UnwritableOutputEndsWith101AndSaysWhy) {
  REQUIRE_PROGRAM();
  signal(SIGPIPE, SIG_IGN);
  const std::string path = program_path();
  const std::string name = path.substr(path.rfind('/') + 1);
  const struct {
    const char* name;
    bool full_device;  // else a pipe nobody reads
    bool error_is_output;
    const char* why;
  } cases[] = {
      {">/dev/full", true, false, "No space left on device"},
      {">/dev/full 2>&1", true, true, nullptr},
      {"| (closed)", false, false, "Broken pipe"},
      {"| (closed) 2>&1", false, true, nullptr},
  };
  for (const auto& c : cases) {
    const int null_fd = open("/dev/null", O_RDONLY);
    int out_fd = -1;
    if (c.full_device) {
      out_fd = open("/dev/full", O_WRONLY);
    } else {
      int closed_pipe[2];
      ASSERT_EQ(pipe(closed_pipe), 0);
      close(closed_pipe[0]);
      out_fd = closed_pipe[1];
    }
    int err[2];
    ASSERT_EQ(pipe(err), 0);
    Child child;
    ASSERT_TRUE(start_with_descriptors(child, null_fd, out_fd, c.error_is_output ? out_fd : err[1]));
    close(null_fd);
    close(out_fd);
    close(err[1]);
    std::string error;
    const ExitStatus status =
        run_to_end(child, err[0], [&](std::string_view b) { error.append(b); });
    close(err[0]);
    ASSERT_TRUE(status.ended) << c.name;
    EXPECT_TRUE(status.exited) << c.name << ": signal " << status.signal;
    EXPECT_EQ(status.code, 101) << c.name;
    const std::string expected =
        c.why ? name + ": cannot write the transcript to standard output: " + c.why + "\n" : "";
    EXPECT_EQ(error, expected) << c.name;
  }
}

}  // namespace
