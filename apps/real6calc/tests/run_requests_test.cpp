#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "real6calc/answer_request.h"
#include "real6calc/run_requests.h"

namespace {

struct RunOutput {
  int status;
  std::string out;
};

// Stops at the end of the input and at a read error alike. On a pipe the end comes only when every
// writing end is closed, so the caller must close its own copies first.
std::string read_all(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

RunOutput run_on(const std::string& input) {
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  std::fwrite(input.data(), 1, input.size(), in);
  // run_requests reads the descriptor, not the stream, so the text has to leave the stdio buffer
  // first; the seek then brings the shared file position back to the start.
  std::fflush(in);
  ::lseek(fileno(in), 0, SEEK_SET);
  int status = run_requests(fileno(in), fileno(out));
  ::lseek(fileno(out), 0, SEEK_SET);
  RunOutput result{status, read_all(fileno(out))};
  std::fclose(in);
  std::fclose(out);
  return result;
}

TEST(RunRequests, AnswersLineByLine) {
  // The comment and the blank line give no output, and the CR before the last LF is not taken as
  // part of the operand.
  RunOutput r = run_on("add 810000000000 810000000000\n# note\n\nmul10 810000000000\r\n");
  EXPECT_EQ(r.out, "820000000000\n840000000020\n");
  EXPECT_EQ(r.status, RUN_ALL_VALID);
}

TEST(RunRequests, InvalidLineGoesOnAndSetsTheStatus) {
  RunOutput r = run_on("bogus\nrandom 00000000\n");
  EXPECT_EQ(r.out, "invalid\n610000000000 00000001\n");
  EXPECT_EQ(r.status, RUN_SOME_INVALID);
}

TEST(RunRequests, LastLineWithoutLineFeed) {
  EXPECT_EQ(run_on("random 00000000").out, "610000000000 00000001\n");
  EXPECT_EQ(run_on("").out, "");
}

TEST(RunRequests, OverlongLinesAcrossReadsAreSkipped) {
  // Longer than a read chunk, and one just past the limit.
  std::string huge = "add 810000000000 " + std::string(300000, '8');
  // 257 characters, one too many, while the next line has exactly 256. Both are sent with CR LF,
  // and the one that fits must stay silent, so the CR does not count towards the limit.
  std::string just_over = "#" + std::string(REQUEST_LINE_MAX, 'x');
  std::string just_fits = "#" + std::string(REQUEST_LINE_MAX - 1, 'x');
  RunOutput r = run_on(huge + "\n" + just_over + "\r\n" + just_fits + "\r\n" +
                       "mul10 810000000000\n" + huge);
  // The comment that fits adds nothing. The last line is overlong and has no LF either, yet it
  // still gets its one answer.
  EXPECT_EQ(r.out, "invalid\ninvalid\n840000000020\ninvalid\n");
  EXPECT_EQ(r.status, RUN_SOME_INVALID);
}

TEST(RunRequests, ManyLinesAcrossReadBoundaries) {
  std::string input, want;
  // Three lines take 16 + 21 + 2 = 39 bytes, about 260000 in all, so reads of a power-of-two size
  // end at changing places within a line, between CR and LF too.
  for (int i = 0; i < 20000; ++i) {
    input += (i % 3 == 0) ? "random 00000000\n" : (i % 3 == 1) ? "text 8738F0EC7E1D 2\r\n" : "x\n";
    want += (i % 3 == 0) ? "610000000000 00000001\n" : (i % 3 == 1) ? "\"78.75\"\n" : "invalid\n";
  }
  RunOutput r = run_on(input);
  EXPECT_EQ(r.out, want);
}

TEST(RunRequests, WriteFailureIsNotSuccess) {
  std::FILE* in = std::tmpfile();
  std::fputs("random 00000000\n", in);
  std::fflush(in);
  ::lseek(fileno(in), 0, SEEK_SET);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);  // nobody reads: the write fails (SIGPIPE ignored below)
  // By default SIGPIPE would end the whole test program; ignored, the write returns an error that
  // run_requests can report. The former handling is put back after the call.
  auto old = std::signal(SIGPIPE, SIG_IGN);
  EXPECT_EQ(run_requests(fileno(in), fds[1]), RUN_IO_FAILED);
  std::signal(SIGPIPE, old);
  ::close(fds[1]);
  std::fclose(in);
}

TEST(RunRequests, ReadFailureIsNotSuccess) {
  std::FILE* out = std::tmpfile();
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // Reading from the write end of a pipe fails.
  EXPECT_EQ(run_requests(fds[1], fileno(out)), RUN_IO_FAILED);
  ::close(fds[0]);
  ::close(fds[1]);
  std::fclose(out);
}

// The other side of a terminal goes away mid-line: its reads fail after
// the bytes it sent, and the piece of a line before the failure is no
// request.
TEST(RunRequests, LineCutOffByAReadFailureIsNotAnswered) {
  int master = -1, terminal = -1;
  ASSERT_EQ(::openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
  termios modes{};
  ASSERT_EQ(::tcgetattr(terminal, &modes), 0);
  ::cfmakeraw(&modes);  // LF stays LF
  ASSERT_EQ(::tcsetattr(terminal, TCSANOW, &modes), 0);
  const std::string sent = "mul10 810000000000\nrandom 00000000";
  ASSERT_EQ(::write(terminal, sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
  ::close(terminal);  // reads of the master fail once it has given these bytes
  std::FILE* out = std::tmpfile();
  EXPECT_EQ(run_requests(master, fileno(out)), RUN_IO_FAILED);
  ::lseek(fileno(out), 0, SEEK_SET);
  EXPECT_EQ(read_all(fileno(out)), "840000000020\n");
  std::fclose(out);
  ::close(master);
}

// The built executable with a pipe each way: the writing end of its input
// and the reading end of its output in `to_child` and `from_child`.
pid_t start_calculator(int& to_child, int& from_child) {
  int in[2], out[2];
  // On failure the caller's descriptors stay as they were, and the -1 fails its check on pid.
  if (::pipe(in) != 0 || ::pipe(out) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    // The child must drop its copy of in[1] above all: holding it, it would keep its own input
    // open and never see the end. For the same reason the parent closes out[1] below, or read_all
    // on the answers would never return.
    for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
    ::execl(REAL6CALC_PATH, "real6calc", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  to_child = in[1];
  from_child = out[0];
  return pid;
}

// The built executable through a pipe.
TEST(Real6calcExecutable, AnswersThroughAPipe) {
  const std::string input =
      "normal 870000000048 840000000020 00000000\n"
      "field 8738F0EC7E1D 6 2\n"
      "div 810000000000 000000000000\n"
      "add 810000000000\n";
  int to_child = -1, from_child = -1;
  const pid_t pid = start_calculator(to_child, from_child);
  ASSERT_GT(pid, 0);
  // The 112 bytes fit into the pipe, so this write cannot block although nothing has been read
  // back yet.
  ASSERT_EQ(::write(to_child, input.data(), input.size()), static_cast<ssize_t>(input.size()));
  ::close(to_child);
  std::string out = read_all(from_child);
  ::close(from_child);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_EQ(out, "8738F0EC7E1D 798C1A94\n\" 78.75\"\nerror 200\ninvalid\n");
  ASSERT_TRUE(WIFEXITED(status));
  // The division by zero counts as answered; the 1 comes from the last line, which lacks an
  // operand.
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

// As a coprocess: each answer comes back while the input is still open, as
// soon as the calculator would wait for the next request.
TEST(Real6calcExecutable, AnswersEachRequestBeforeTheInputEnds) {
  int to_child = -1, from_child = -1;
  const pid_t pid = start_calculator(to_child, from_child);
  ASSERT_GT(pid, 0);
  const struct {
    std::string request;
    std::string answer;
  } exchanges[] = {
      {"add 810000000000 810000000000\n", "820000000000\n"},
      {"mul10 810000000000\n", "840000000020\n"},
      {"bogus\n", "invalid\n"},
  };
  for (const auto& e : exchanges) {
    ASSERT_EQ(::write(to_child, e.request.data(), e.request.size()),
              static_cast<ssize_t>(e.request.size()));
    std::string answer;
    // A read may bring only part of an answer, so pieces are gathered up to the LF. The wait of 10
    // seconds turns an answer held back until the end of input into a failure instead of a hang.
    while (answer.find('\n') == std::string::npos) {
      pollfd ready{from_child, POLLIN, 0};
      ASSERT_GT(::poll(&ready, 1, 10000), 0) << "no answer to " << e.request;
      char buffer[256];
      const ssize_t n = ::read(from_child, buffer, sizeof buffer);
      ASSERT_GT(n, 0);
      answer.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(answer, e.answer);
  }
  ::close(to_child);
  // With the input closed nothing more may come: each answer was given once, in its turn.
  EXPECT_EQ(read_all(from_child), "");
  ::close(from_child);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

// The executable answering endless requests into a file, sent `signal_number`
// once its answers have begun: it ends by that signal, and the file ends on
// a whole answer.
struct EndingSignalCase {
  const char* name;
  int signal_number;
};

TEST(Real6calcExecutable, AnEndingSignalLeavesWholeLines) {
  constexpr int RUNS = 20;
  const std::string request = "add 810000000000 810000000000\n";
  std::string requests;
  while (requests.size() < 65536) requests += request;
  for (const EndingSignalCase& c : {EndingSignalCase{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}}) {
    for (int i = 0; i < RUNS; ++i) {
      SCOPED_TRACE(std::string(c.name) + " run " + std::to_string(i));
      std::FILE* out = std::tmpfile();
      int in[2];
      ASSERT_EQ(::pipe(in), 0);
      // The requests' writer: until the calculator's end breaks its pipe.
      const pid_t writer = ::fork();
      if (writer == 0) {
        ::close(in[0]);
        ::signal(SIGPIPE, SIG_DFL);
        while (::write(in[1], requests.data(), requests.size()) > 0) {
        }
        ::_exit(0);
      }
      const pid_t calculator = ::fork();
      if (calculator == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(fileno(out), STDOUT_FILENO);
        ::close(in[0]);
        ::close(in[1]);
        ::execl(REAL6CALC_PATH, "real6calc", static_cast<char*>(nullptr));
        ::_exit(127);
      }
      ::close(in[0]);
      ::close(in[1]);
      ASSERT_GT(writer, 0);
      ASSERT_GT(calculator, 0);
      // Sent once the answers have begun, whatever the machine's speed.
      struct stat st {};
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (::fstat(fileno(out), &st) == 0 && st.st_size == 0 &&
             std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      ASSERT_GT(st.st_size, 0) << "no answers";
      ::kill(calculator, c.signal_number);
      int status = 0;
      ASSERT_EQ(::waitpid(calculator, &status, 0), calculator);
      ::waitpid(writer, nullptr, 0);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << status;
      ::lseek(fileno(out), 0, SEEK_SET);
      const std::string answers = read_all(fileno(out));
      std::fclose(out);
      ASSERT_FALSE(answers.empty());
      EXPECT_EQ(answers.back(), '\n') << "torn after " << answers.size() << " bytes";
      EXPECT_EQ(answers.size() % 13, 0u) << "not whole answers: " << answers.size() << " bytes";
    }
  }
}

// A file that cannot be opened is told at once, not when the next file
// gives something to write: here that input stays open and silent.
TEST(Real6calcExecutable, AMissingFileIsToldBeforeTheNextInputComes) {
  int in[2], err[2];
  ASSERT_EQ(::pipe(in), 0);
  ASSERT_EQ(::pipe(err), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    for (int fd : {in[0], in[1], err[0], err[1]}) ::close(fd);
    ::execl(REAL6CALC_PATH, "real6calc", "missing.txt", "-", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(err[1]);
  const std::string want = "real6calc: missing.txt: No such file or directory\n";
  std::string told;
  while (told.size() < want.size()) {
    pollfd ready{err[0], POLLIN, 0};
    if (::poll(&ready, 1, 10000) <= 0) break;
    char buffer[256];
    const ssize_t n = ::read(err[0], buffer, sizeof buffer);
    if (n <= 0) break;
    told.append(buffer, static_cast<std::size_t>(n));
  }
  EXPECT_EQ(told, want) << "not told while the input was open";
  ::close(in[1]);
  EXPECT_EQ(read_all(err[0]), "");
  ::close(err[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

// Answers and reasons into one pipe (2>&1): each reason right after the
// answer of its line.
TEST(Real6calcExecutable, ReasonsFollowTheirAnswersInOneStream) {
  int in[2], out[2];
  ASSERT_EQ(::pipe(in), 0);
  ASSERT_EQ(::pipe(out), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(out[1], STDERR_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
    ::execl(REAL6CALC_PATH, "real6calc", "-", "missing.txt", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  const std::string input = "add 810000000000 810000000000\nfoo\nmul10 810000000000\nbar\n";
  ASSERT_EQ(::write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  ::close(in[1]);
  const std::string both = read_all(out[0]);
  ::close(out[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_EQ(both,
            "820000000000\n"
            "invalid\n"
            "real6calc: (standard input):2: unknown request \"foo\"\n"
            "840000000020\n"
            "invalid\n"
            "real6calc: (standard input):4: unknown request \"bar\"\n"
            "real6calc: missing.txt: No such file or directory\n");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
