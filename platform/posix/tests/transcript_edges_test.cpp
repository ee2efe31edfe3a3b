// What a transcript never holds: the bell, which only a terminal rings, and
// text the cursor's row would name below the screen.
#include <gtest/gtest.h>

#include <string>

#include "control_characters.h"
#include "posix_fixture.h"
#include "screen_setup.h"

namespace {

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

// DOS output while the data area's cursor stands below the screen (as 02h
// may put it): the rows of the screen, then the output, and nothing of the
// video memory beyond the screen, whatever it holds.
TEST(TranscriptEdges, DosOutputBelowTheScreenShowsNothingFromThere) {
  HostFixture f;
  f.direct_write("one\r\n");
  set_cell(f.pc, 30, 0, {'Z', 0x07});
  f.pc.set_cursor_position({.column = 1, .row = 30});
  for (char c : std::string("X")) f.dos->direct_console_output(uint8_t(c));
  EXPECT_TRUE(f.finish());
  EXPECT_EQ(f.output(), "one\n" + std::string(24, '\n') + "X\n");
}

}  // namespace
