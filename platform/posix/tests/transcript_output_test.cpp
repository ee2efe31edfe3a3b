// What the host puts in the transcript's output of its own: no bell, which
// only a terminal rings, and a failed write made the exit code.
#include <fcntl.h>
#include <gtest/gtest.h>

#include "hosting/host_ending.h"
#include "platform/control_characters.h"
#include "posix_tests/posix_fixture.h"

namespace {

TEST(Transcript, UnwritableOutputIsReported) {
  HostFixture f;
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  f.host.transcript.sink = descriptor_sink(full);
  f.direct_write("one\r\n");
  EXPECT_FALSE(f.finish());
  EXPECT_EQ(host_exit_code(0, false), 101);
  EXPECT_EQ(host_exit_code(255, false), 255);
  EXPECT_EQ(host_exit_code(0, true), 0);
  close(full);
}

// The BIOS bell (0Eh with BEL, DOS's console output through the teletype),
// rung between text and at a line's end: the transcript holds the text only.
TEST(TranscriptEdges, TheBellRingsNowhere) {
  HostFixture f;
  int bells = 0;
  f.pc.set_observer({&bells, [](void* context, const MachineNote& note) {
                       if (note.event == MachineEvent::BELL) ++*static_cast<int*>(context);
                     }});
  f.direct_write("ab");
  f.pc.teletype_output(CHAR_BEL);
  f.direct_write("cd\r\n");
  f.pc.teletype(CHAR_BEL);
  f.bios_write("ef");
  f.pc.teletype_output(CHAR_BEL);
  EXPECT_TRUE(f.finish());
  EXPECT_EQ(f.output(), "abcd\nef\n");
  EXPECT_EQ(bells, 3) << "rung on the machine";
}

}  // namespace
