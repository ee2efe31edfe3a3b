// The terminal resized again and again while the program waits, from one
// cell up past the screen's size: no crash, nothing drawn outside the
// terminal of the moment, and the editor goes on at the last size.
#include "faults_tests/fault_fixture.h"

namespace {

struct Size {
  int columns;
  int rows;
};

TEST(ResizeStorm, GrowingFromOneCellKeepsEverythingInside) {
  REQUIRE_PROGRAM();
  PtyProgram p;
  ASSERT_TRUE(start_waiting(p, 80, 25)) << screen_dump(p.screen);
  // Each size at least the one before, so what the program draws for an
  // earlier size still fits the model's; a key between some of them makes a
  // present while the sizes change.
  const Size sizes[] = {{1, 1},  {2, 1},  {2, 2},  {7, 3},   {7, 11},  {30, 11},
                        {79, 24}, {80, 25}, {81, 26}, {132, 50}, {255, 255}};
  std::string typed;
  for (size_t i = 0; i < std::size(sizes); ++i) {
    resize_pty(p, sizes[i].columns, sizes[i].rows);
    if (i % 2 == 0) {
      typed += static_cast<char>('a' + i);
      send_keys(p, typed.substr(typed.size() - 1));
    }
  }
  ASSERT_TRUE(wait_for(p, [&](const VtScreen& s) { return waits_at_row_10(s, typed); }))
      << screen_dump(p.screen);
  send_keys(p, "\r");
  const ExitStatus status = wait_exit(p);
  ASSERT_TRUE(status.ended);
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(p.screen.faults.empty()) << screen_dump(p.screen);
  expect_terminal_restored(p);
}

}  // namespace
