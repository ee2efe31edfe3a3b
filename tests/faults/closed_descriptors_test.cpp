// Standard descriptors closed at start (as `<&-`, `>&-` and `2>&-` leave
// them): the program holds them with /dev/null, so a closed input reads as
// ended and the final wait ends as with an empty input.
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>

#include "fault_fixture.h"

namespace {

TEST(ClosedDescriptors, ClosedInputIsAnEndedInput) {
  REQUIRE_PROGRAM();
  struct Case {
    const char* name;
    bool error_open;
  };
  for (const Case c : {Case{"<&-", true}, Case{"<&- 2>&-", false}}) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    Child child;
    ASSERT_TRUE(start_with_descriptors(child, -1, out[1], c.error_open ? out[1] : -1));
    close(out[1]);
    std::string output;
    const ExitStatus status =
        run_to_end(child, out[0], [&](std::string_view b) { output.append(b); });
    close(out[0]);
    ASSERT_TRUE(status.ended) << c.name;
    EXPECT_TRUE(status.exited) << c.name << ": signal " << status.signal;
    EXPECT_EQ(status.code, 0) << c.name;
    EXPECT_EQ(output, ten_lines_transcript() + "\n") << c.name;
  }
}

TEST(ClosedDescriptors, AllThreeClosedStillEndsNormally) {
  REQUIRE_PROGRAM();
  Child child;
  ASSERT_TRUE(start_with_descriptors(child, -1, -1, -1));
  const ExitStatus status = run_to_end(child, -1, {});
  ASSERT_TRUE(status.ended);
  EXPECT_TRUE(status.exited) << "signal " << status.signal;
  EXPECT_EQ(status.code, 0);
}

// Output on a terminal, input closed: the full screen, the end of input as
// Enter, and the terminal's modes as they were.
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
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(shows_ten_lines(screen)) << screen_dump(screen);
  EXPECT_EQ(screen.cursor_row, 11) << screen_dump(screen);
  EXPECT_TRUE(screen.faults.empty()) << screen_dump(screen);
  EXPECT_TRUE(same_modes(after, before)) << "terminal modes changed";
  EXPECT_TRUE(screen.autowrap) << "autowrap left off";
}

}  // namespace
