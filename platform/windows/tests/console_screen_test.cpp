// The console cursor's look for the BIOS cursor shape.
#include "windows/console_screen.h"

#include <gtest/gtest.h>

namespace {

// The size is the number of lines out of eight, rounded down: 6 to 7 is two lines, 25; one line is
// 12, not 12.5. A hidden cursor still gets a size, as the console accepts only 1 to 100.
TEST(CursorShape, LinesOfTheCellAsAPercentage) {
  struct Case {
    const char* name;
    uint16_t shape;
    BOOL visible;
    DWORD size;
  };
  const Case cases[] = {
      {"the PC's underline, lines 6 and 7", 0x0607, TRUE, 25},
      {"one line", 0x0707, TRUE, 12},
      {"a block", 0x0007, TRUE, 100},
      {"half", 0x0407, TRUE, 50},
      {"bit 5 of the start hides it", 0x2607, FALSE, 25},
      {"a start past the end hides it", 0x0706, FALSE, 12},
      {"lines past the cell's are its last", 0x0C0D, TRUE, 12},
  };
  for (const Case& c : cases) {
    const CONSOLE_CURSOR_INFO look = cursor_info_for_shape(c.shape);
    EXPECT_EQ(look.bVisible, c.visible) << c.name;
    EXPECT_EQ(look.dwSize, c.size) << c.name;
  }
}

}  // namespace
