// What a transcript never holds: text the cursor's row would name below the
// screen.
#include <gtest/gtest.h>

#include <string>

#include "hosting_tests/transcript_fixture.h"
#include "sim_testing/screen_setup.h"

namespace {

// DOS output while the data area's cursor stands below the screen (as 02h
// may put it): the rows of the screen, then the output, and nothing of the
// video memory beyond the screen, whatever it holds.
TEST(TranscriptEdges, DosOutputBelowTheScreenShowsNothingFromThere) {
  TranscriptFixture f;
  f.direct_write("one\r\n");
  set_cell(f.pc, 30, 0, {'Z', 0x07});
  f.pc.set_cursor_position({.column = 1, .row = 30});
  for (char c : std::string("X")) f.direct_console_output(uint8_t(c));
  EXPECT_TRUE(f.finish());
  EXPECT_EQ(f.output(), "one\n" + std::string(24, '\n') + "X\n");
}

}  // namespace
