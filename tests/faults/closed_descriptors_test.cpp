// Standard descriptors closed at start (as `<&-`, `>&-` and `2>&-` leave
// them): the program holds them with /dev/null, so nothing it opens lands on
// one. A closed input is an input that cannot be read (100, said on standard
// error), a closed output a failed output (101), never a success.
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>

#include "faults_tests/fault_fixture.h"

namespace {

// What is left in a pipe whose writers are gone.
std::string drain(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
  return text;
}

struct Ended {
  ExitStatus status;
  std::string output;
  std::string error;
};

// The program on these descriptors (-1: closed; each closed here once it
// has them), to its end, with what arrived on the pipes' read ends.
Ended run_and_drain(int input, const int out[2], const int err[2], bool output_open,
                    bool error_open) {
  Ended ended;
  Child child;
  if (!start_with_descriptors(child, input, output_open ? out[1] : -1, error_open ? err[1] : -1)) {
    return ended;
  }
  if (input >= 0) close(input);
  close(out[1]);
  close(err[1]);
  ended.status = run_to_end(child, -1, {});
  ended.output = drain(out[0]);
  ended.error = drain(err[0]);
  close(out[0]);
  close(err[0]);
  return ended;
}

std::string program_name() {
  const std::string path = program_path();
  return path.substr(path.rfind('/') + 1);
}

// Each way of starting with standard descriptors closed: a closed input
// cannot be read (100); a closed output is a failed output (101); each said
// on standard error when that is open, the screen's failure first.
TEST(ClosedDescriptors, EachCombinationEndsWithItsCode) {
  REQUIRE_PROGRAM();
  struct Case {
    const char* name;
    bool input_open, output_open, error_open;
    int code;
  };
  const Case cases[] = {
      {"<&-", false, true, true, 100},        {">&-", true, false, true, 101},
      {"2>&-", true, true, false, 0},         {"<&- >&-", false, false, true, 100},
      {"<&- 2>&-", false, true, false, 100},  {">&- 2>&-", true, false, false, 101},
      {"<&- >&- 2>&-", false, false, false, 100},
  };
  const std::string output_message =
      program_name() + ": cannot write the transcript to standard output: Bad file descriptor\n";
  const std::string input_message =
      program_name() + ": cannot read standard input: Bad file descriptor\n";
  for (const Case& c : cases) {
    int in[2], out[2], err[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(err), 0);
    ASSERT_EQ(write(in[1], "\n", 1), 1);
    close(in[1]);
    if (!c.input_open) close(in[0]);
    const auto [status, output, error] =
        run_and_drain(c.input_open ? in[0] : -1, out, err, c.output_open, c.error_open);
    ASSERT_TRUE(status.ended) << c.name;
    EXPECT_TRUE(status.exited) << c.name << ": signal " << status.signal;
    EXPECT_EQ(status.code, c.code) << c.name;
    // An unread input ends the run at the first wait, before the empty line.
    const std::string transcript = ten_lines_transcript() + (c.input_open ? "\n" : "");
    EXPECT_EQ(output, c.output_open ? transcript : "") << c.name;
    std::string expected_error;
    if (c.error_open && !c.output_open) expected_error += output_message;
    if (c.error_open && !c.input_open) expected_error += input_message;
    EXPECT_EQ(error, expected_error) << c.name;
  }
}

// Standard input that is there but cannot be read: one line on standard
// error, exit 100, never the end of input.
TEST(ClosedDescriptors, UnreadableInputEndsWith100AndSaysWhy) {
  REQUIRE_PROGRAM();
  const TempDir dir;
  const std::string file = dir.file("written");
  const struct {
    const char* name;
    int fd;
    const char* reason;
  } cases[] = {{"a directory", open(dir.path.c_str(), O_RDONLY | O_DIRECTORY), "Is a directory"},
               {"a write-only file", open(file.c_str(), O_WRONLY | O_CREAT, 0600),
                "Bad file descriptor"}};
  for (const auto& c : cases) {
    ASSERT_GE(c.fd, 0) << c.name;
    int out[2], err[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(err), 0);
    const auto [status, output, error] = run_and_drain(c.fd, out, err, true, true);
    ASSERT_TRUE(status.ended) << c.name;
    EXPECT_EQ(status.code, 100) << c.name;
    EXPECT_EQ(output, ten_lines_transcript()) << c.name;
    EXPECT_EQ(error, program_name() + ": cannot read standard input: " + c.reason + "\n") << c.name;
  }
}

// Output on a terminal, input closed: the full screen, the input's failure
// (100, said on the terminal below the screen), the terminal's modes as
// they were.
TEST(ClosedDescriptors, ClosedInputWithATerminalForOutput) {
  REQUIRE_PROGRAM();
  int master = -1, slave = -1;
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  fcntl(master, F_SETFL, O_NONBLOCK);  // the slave stays open here: reads must not wait
  termios before{};
  tcgetattr(slave, &before);
  Child child;
  ASSERT_TRUE(start_with_descriptors(child, -1, slave, slave));
  VtScreen screen(80, 25);
  const ExitStatus status = run_to_end(child, master, [&](std::string_view b) { screen.feed(b); });
  termios after{};
  tcgetattr(slave, &after);
  close(slave);
  close(master);
  ASSERT_TRUE(status.ended);
  EXPECT_TRUE(status.exited) << "signal " << status.signal;
  EXPECT_EQ(status.code, 100);
  EXPECT_TRUE(shows_ten_lines(screen)) << screen_dump(screen);
  EXPECT_EQ(screen.row_trimmed(10),
            program_name() + ": cannot read standard input: Bad file descriptor")
      << screen_dump(screen);
  EXPECT_EQ(screen.cursor_row, 11) << screen_dump(screen);
  EXPECT_TRUE(screen.faults.empty()) << screen_dump(screen);
  EXPECT_TRUE(same_modes(after, before)) << "terminal modes changed";
  EXPECT_TRUE(screen.autowrap) << "autowrap left off";
}

}  // namespace
