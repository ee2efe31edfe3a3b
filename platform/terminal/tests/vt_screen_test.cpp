// The terminal model's own strictness: what the host may send passes, and
// everything else is a fault, whether or not libvterm itself minds.
#include "host_testing/vt_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Stream {
  const char* name;
  std::string bytes;
};

// Column 80 is the last: a character there leaves the wrap pending, and the last row resolves it
// with a position, where FORBIDDEN lists text, CR and a relative move as faults.
const Stream ALLOWED[] = {
    {"text", "abc"},
    {"UTF-8 glyphs", "\xc3\xa9\xe2\x96\x88\xe2\x98\xba"},
    {"position", "\x1b[2;3H\x1b[H\x1b[5f"},
    {"relative moves", "\x1b[5;5H\x1b[A\x1b[B\x1b[2C\x1b[D\x1b[3G\x1b[4d"},
    {"erases", "\x1b[K\x1b[1K\x1b[2K\x1b[J\x1b[0J\x1b[2J"},
    {"colours", "\x1b[m\x1b[0m\x1b[31;42m\x1b[97;107m\x1b[39;49m"},
    {"modes", "\x1b[?7l\x1b[?7h\x1b[?25l\x1b[?25h"},
    {"C0", "\a\b\r\n"},
    {"last column, then a position", "\x1b[1;80Hx\x1b[2;1Hy"},
};

// Some literals are split because a hex escape takes every hex digit after it: \x1b7 in one piece
// would be a single escape, not ESC and the digit 7.
const Stream FORBIDDEN[] = {
    {"scroll up", "\x1b[5S"},
    {"alternate screen", "\x1b[?1049h"},
    {"other private mode", "\x1b[?1h"},
    {"save cursor", "\x1b" "7"},
    {"OSC title", "\x1b]0;title\a"},
    {"DCS", "\x1bP1$q\x1b\\"},
    {"shift out", "\x0e"},
    {"tab", "\t"},
    {"DEL", "\x7f" "a"},
    {"bold", "\x1b[1m"},
    {"256 colours", "\x1b[38;5;1m"},
    {"erase mode 3", "\x1b[3J"},
    {"C1 control in UTF-8", "\xc2\x80"},
    {"C1 CSI in UTF-8", "\xc2\x9b" "1m"},
    {"invalid UTF-8 byte", "\xff"},
    {"unfinished UTF-8", "\xc3("},
    {"unfinished UTF-8 before a control", "\xe2\x96\r"},
    {"surrogate", "\xed\xa0\x80"},
    {"overlong", "\xc0\xaf"},
    {"control inside CSI", "\x1b[1\n;1H"},
    {"CSI cut short", "\x1b[1\x1b[H"},
    {"move above the screen", "\x1b[A"},
    {"move left of the screen", "\x1b[D"},
    {"position below the screen", "\x1b[26;1H"},
    {"position right of the screen", "\x1b[1;81H"},
    {"text after the last column", "\x1b[1;80Hxy"},
    {"CR after the last column", "\x1b[1;80Hx\r"},
    {"relative move after the last column", "\x1b[1;80Hx\x1b[2D"},
};

TEST(VtScreen, WhatTheHostSendsPasses) {
  for (const Stream& s : ALLOWED) {
    VtScreen vt(80, 25);
    vt.feed(s.bytes);
    // The message is evaluated when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(vt.faults.empty()) << s.name << ": " << vt.faults.front();
  }
}

TEST(VtScreen, EverythingElseIsAFault) {
  for (const Stream& s : FORBIDDEN) {
    VtScreen vt(80, 25);
    // No finish() here: each of these streams has to show its fault while bytes are still coming
    // in.
    vt.feed(s.bytes);
    EXPECT_FALSE(vt.faults.empty()) << s.name;
  }
}

// What is unfinished when the output ends: only the end can tell.
TEST(VtScreen, AnUnfinishedEndIsAFault) {
  const Stream cut[] = {
      {"lone ESC", "ab\x1b"},
      {"CSI cut short", "\x1b[1"},
      {"UTF-8 cut short", "\xe2\x96"},
  };
  for (const Stream& s : cut) {
    VtScreen vt(80, 25);
    vt.feed(s.bytes);
    EXPECT_TRUE(vt.faults.empty()) << s.name << ": more may come";
    vt.finish();
    EXPECT_FALSE(vt.faults.empty()) << s.name;
  }
  // A three-byte glyph in full: finish() must not complain about a stream that ends on a whole
  // character.
  VtScreen whole(80, 25);
  whole.feed("\x1b[2;3Hx\xe2\x96\x88");
  whole.finish();
  EXPECT_TRUE(whole.faults.empty()) << whole.faults.front();
}

TEST(VtScreen, SequencesSplitAcrossFeedsAreWhole) {
  VtScreen vt(80, 25);
  const std::string bytes = "\x1b[2;3H\x1b[31mA\xe2\x96\x88";
  // One byte per feed cuts through the parameters of a CSI and the middle of a glyph, so the
  // parser's state has to last from call to call.
  for (char b : bytes) vt.feed(std::string(1, b));
  EXPECT_TRUE(vt.faults.empty()) << vt.faults.front();
  EXPECT_EQ(vt.row_trimmed(1), "  A\xe2\x96\x88");
}

TEST(VtScreen, CellsCursorAndPenAreTheTerminals) {
  VtScreen vt(10, 3);
  vt.feed("\x1b[2;3H\x1b[31;102mA\x1b[44m\x1b[K");
  // Cells are counted from 0, so position 2;3 is row 1, column 2, and colours are kept as their
  // SGR codes.
  EXPECT_EQ(vt.cell(1, 2), (VtCell{U'A', 31, 102}));
  EXPECT_EQ(vt.cell(1, 5), (VtCell{U' ', 39, 44}));  // erased in the background
  EXPECT_EQ(vt.cell(0, 0), (VtCell{U' ', 39, 49}));
  EXPECT_EQ(vt.cursor_row, 1);
  EXPECT_EQ(vt.cursor_column, 3);
  EXPECT_EQ(vt.foreground, 31);
  EXPECT_EQ(vt.background, 44);
  vt.feed("\x1b[?25l\x1b[?7l\a\a");
  EXPECT_FALSE(vt.cursor_visible);
  EXPECT_FALSE(vt.autowrap);
  EXPECT_EQ(vt.bells, 2);
  EXPECT_TRUE(vt.faults.empty()) << vt.faults.front();
}

TEST(VtScreen, LineFeedAtTheBottomScrollsAndMayReturn) {
  VtScreen vt(10, 2);
  // LF moves down and keeps the column: cd starts at column 2, ef at column 4, and the second LF,
  // on the bottom row, scrolls ab away.
  vt.feed("ab\ncd\nef");
  EXPECT_EQ(vt.scrolls, 1);
  EXPECT_EQ(vt.row_trimmed(0), "  cd");
  EXPECT_EQ(vt.row_trimmed(1), "    ef");
  VtScreen returns(10, 2);
  returns.lf_returns = true;
  returns.feed("ab\ncd");
  EXPECT_EQ(returns.row_trimmed(1), "cd");
  EXPECT_TRUE(vt.faults.empty() && returns.faults.empty());
}

TEST(VtScreen, NoCellsTakeNoText) {
  // No columns and no rows: a colour change needs no cell and passes, a character has nowhere to
  // go and is a fault.
  VtScreen vt(0, 0);
  vt.feed("\x1b[m");
  EXPECT_TRUE(vt.faults.empty());
  vt.feed("x");
  EXPECT_FALSE(vt.faults.empty());
}

}  // namespace
