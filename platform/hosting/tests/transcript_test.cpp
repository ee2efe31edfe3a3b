#include "hosting/transcript.h"

#include <gtest/gtest.h>
#include <string>

#include "hosting_tests/transcript_fixture.h"
#include "sim_testing/screen_setup.h"
#include "ten_lines/ten_lines.h"

namespace {

std::string ten_lines_text() { return TEN_LINES_TEXT; }

std::string numbered_lines(int first, int count) {
  std::string text;
  for (int i = first; i < first + count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

// The program's normal run in a pipe: ten lines, one per console write,
// then the echo of Enter through the BIOS: ten lines and one empty line.
TEST(Transcript, NormalRunGivesTenLinesAndAnEmptyOne) {
  TranscriptFixture f;
  f.pc.scroll_window_up(0, 0x07, 0, 0, 24, 79);
  f.pc.set_cursor_position({.column = 0, .row = 0});
  for (const char* line : TEN_LINES) f.direct_write(std::string(line) + "\r\n");
  f.bios_write("\r\n");
  EXPECT_TRUE(f.finish());
  EXPECT_EQ(f.output(), ten_lines_text() + "\n");
}

// Rows leave the screen by scrolling; each is written before it goes, in
// order, whether the scrolls come one per write or many in one write (when
// the cursor in the BIOS data area still shows where the write began).
TEST(Transcript, ScrolledRowsAreWrittenBeforeTheyGo) {
  for (bool one_write : {false, true}) {
    TranscriptFixture f;
    std::string all;
    for (int i = 0; i < 60; ++i) {
      const std::string line = "line " + std::to_string(i) + "\r\n";
      if (one_write) all += line;
      else f.direct_write(line);
    }
    if (one_write) f.direct_write(all);
    EXPECT_TRUE(f.finish());
    EXPECT_EQ(f.output(), numbered_lines(0, 60)) << (one_write ? "one write" : "a write a line");
  }
}

TEST(Transcript, WrappedRowIsTwoLines) {
  TranscriptFixture f;
  const std::string long_line(85, 'w');
  f.direct_write(long_line + "\r\n");
  EXPECT_TRUE(f.finish());
  EXPECT_EQ(f.output(), std::string(80, 'w') + "\n" + std::string(5, 'w') + "\n");
}

TEST(Transcript, GlyphsInUtf8AndTrailingBlanksTrimmed) {
  TranscriptFixture f;
  set_cell(f.pc, 0, 0, {0x01, 0x07});  // smiling face
  set_cell(f.pc, 0, 1, {' ', 0x07});
  set_cell(f.pc, 0, 2, {0xB0, 0x07});  // light shade
  set_cell(f.pc, 0, 3, {0x00, 0x07});  // blank, trimmed at the end
  set_cell(f.pc, 0, 4, {0xFF, 0x07});  // blank, trimmed at the end
  f.pc.set_cursor_position({.column = 0, .row = 1});
  EXPECT_TRUE(f.finish());
  EXPECT_EQ(f.output(), "\u263A \u2591\n");
}

// Each transcript writes its glyphs from the table its host passed, not from
// a character set of the process: two transcripts of one screen, each in
// its own set.
TEST(Transcript, GlyphsFromTheTableItWasGiven) {
  GlyphTable latin1 = UTF8_GLYPHS;
  latin1.bytes[0x82][0] = '\xE9';  // e acute, one byte
  latin1.lengths[0x82] = 1;
  TranscriptFixture utf8;
  TranscriptFixture eight_bit;
  eight_bit.transcript.glyphs = &latin1;
  for (TranscriptFixture* f : {&utf8, &eight_bit}) f->direct_write("caf\x82\r\n");
  EXPECT_TRUE(utf8.finish());
  EXPECT_TRUE(eight_bit.finish());
  EXPECT_EQ(utf8.output(), "caf\u00E9\n");
  EXPECT_EQ(eight_bit.output(), "caf\xE9\n");
}

// The text ends at every place a run of trailing blanks can start from, with
// a NUL or FFh (blank too) right after it and spaces to the end of the row.
TEST(Transcript, TextEndsAtItsLastNonBlankCell) {
  for (const uint8_t blank : {uint8_t{0x00}, uint8_t{0xFF}}) {
    for (const int length : {1, 2, 3, 4, 5, 8, 9, 76, 77, 78, 79, 80}) {
      TranscriptFixture f;
      set_cell(f.pc, 0, length - 1, {'x', 0x07});
      if (length < 80) set_cell(f.pc, 0, length, {blank, 0x07});
      f.pc.set_cursor_position({.column = 0, .row = 1});
      EXPECT_TRUE(f.finish());
      EXPECT_EQ(f.output(), std::string(size_t(length - 1), ' ') + "x\n")
          << "text of " << length << ", then " << int{blank};
    }
  }
}

struct FinishCase {
  const char* name;
  const char* written;  // by the direct path, from the top-left
  const char* expected;
};

// At the end: the cursor's row only when it holds text, and only once.
TEST(Transcript, FinishWritesTheCursorRowWhenItHoldsText) {
  const FinishCase cases[] = {
      {"text after the last line end", "one\r\ntwo", "one\ntwo\n"},
      {"cursor on an empty row", "one\r\n", "one\n"},
      {"nothing at all", "", ""},
      {"cursor back over text", "abc\r", "abc\n"},
  };
  for (const FinishCase& c : cases) {
    TranscriptFixture f;
    f.direct_write(c.written);
    EXPECT_TRUE(f.finish());
    EXPECT_TRUE(f.finish());
    EXPECT_EQ(f.output(), c.expected) << c.name;
  }
}

// DOS's output to standard output comes in screen order: after the rows
// above the cursor and the text of the cursor's row so far; its CR LF is LF,
// as every other line of the transcript ends.
TEST(Transcript, DosOutputComesInScreenOrder) {
  // How the cursor is moved before the last DOS output, as a program may.
  enum class Move { NONE, BIOS, DATA_AREA_ONLY };
  struct Case {
    const char* name;
    const char* before;  // on the screen before DOS writes
    const char* dos;
    const char* after;   // on the screen after it
    const char* dos_last;
    const char* expected;
    Move move = Move::NONE;
    ScreenPos move_to{};
  };
  const Case cases[] = {
      {"report after a partial row", "first\r\nsecond\r\nhalf", "Runtime error 205 at 0000:1234.\r\n",
       "", "", "first\nsecond\nhalfRuntime error 205 at 0000:1234.\n"},
      {"report on an empty row", "first\r\n", "Runtime error 202 at 0000:0042.\r\n", "", "",
       "first\nRuntime error 202 at 0000:0042.\n"},
      {"output with no line end", "abc", "xyz", "", "", "abcxyz\n"},
      {"the row goes on after it", "abc", "!\r\n", "def\r\nnext\r\n", "", "abc!\ndef\nnext\n"},
      {"two writes into one row", "ab", "1", "cd", "2", "ab1cd2\n"},
      {"a CR of its own stays", "", "a\rb\r\n", "", "", "a\rb\n"},
      // Rows once written stay written: what DOS writes after the cursor
      // went back up comes after them, behind the text of the cursor's row.
      {"after the cursor moves up", "one\r\ntwo\r\nthree\r\n", "", "", "X\r\n",
       "one\ntwo\nthree\noneX\n", Move::BIOS, {.column = 3, .row = 0}},
      {"after the cursor moves up from a row DOS wrote into", "one\r\ntwo\r\nab", "!", "",
       "X\r\n", "one\ntwo\nab!\noneX\n", Move::BIOS, {.column = 3, .row = 0}},
      {"after the cursor moves up from a row DOS ended", "one\r\ntwo\r\nab", "!\r\n", "",
       "X\r\n", "one\ntwo\nab!\noneX\n", Move::BIOS, {.column = 3, .row = 0}},
      // The cursor as the data area holds it, though no service moved it.
      {"the cursor moved down in the data area alone", "one\r\ntwo\r\n", "", "", "X\r\n",
       "one\ntwo\n\n\nX\n", Move::DATA_AREA_ONLY, {.column = 0, .row = 4}},
  };
  for (const Case& c : cases) {
    TranscriptFixture f;
    f.direct_write(c.before);
    for (const char* b = c.dos; *b != 0; ++b) f.direct_console_output(uint8_t(*b));
    f.direct_write(c.after);
    if (c.move == Move::BIOS) f.pc.set_cursor_position(c.move_to);
    if (c.move == Move::DATA_AREA_ONLY) {
      f.pc.view().set_word(BIOS_DATA_SEGMENT, BDA_CURSOR_PAGE0, screen_pos_word(c.move_to));
    }
    for (const char* b = c.dos_last; *b != 0; ++b) f.direct_console_output(uint8_t(*b));
    EXPECT_TRUE(f.finish()) << c.name;
    EXPECT_EQ(f.output(), c.expected) << c.name;
  }
}

// A transcript to the terminal the keys are typed on: what the row showed
// before a wait is written, and what the terminal's echo showed after it
// (the typed line, its end, the ^C of a break) is not written again.
TEST(Transcript, WhatTheTerminalEchoedIsNotWrittenAgain) {
  struct Case {
    const char* name;
    const char* before_wait;  // on the row before the wait, written then
    const char* typed;        // echoed by the terminal and by the editor
    bool line_end;            // the terminal echoed the line's end too
    const char* dos;          // DOS output after the echo
    const char* expected;
  };
  const Case cases[] = {
      {"a typed line, its end echoed", "", "xy", true, "", ""},
      {"after text shown before the wait", "ab", "xy", true, "", "ab"},
      {"a break's ^C stands for the row; its line end follows", "ab", "x", false, "", "ab\n"},
      {"DOS output after the ^C: the row's text not again", "ab", "x", false, "\r\n", "ab\n"},
  };
  for (const Case& c : cases) {
    TranscriptFixture f;
    f.bios_write(c.before_wait);
    transcript_show_row_so_far(f.transcript, screen_view(f.pc));
    f.bios_write(c.typed);
    transcript_row_echoed(f.transcript, 0, c.line_end);
    for (const char* b = c.dos; *b != 0; ++b) f.direct_console_output(uint8_t(*b));
    f.bios_write("\r\n");
    EXPECT_TRUE(f.finish()) << c.name;
    EXPECT_EQ(f.output(), c.expected) << c.name;
  }
}

// Where the terminal's echo is not what the row holds (an Esc the editor
// took, shown as ^[), the row as it stands replaces it; where it is, nothing
// is written again.
TEST(Transcript, AnEchoThatIsNotTheRowGivesWayToTheRow) {
  struct Case {
    const char* name;
    const char* before_wait;  // on the row before the wait, written then
    const char* row;          // what the editor then put after it
    std::string echo;         // what the terminal's echo showed meanwhile
    bool line_end;            // ... and the line's end, Enter's
    const char* expected;
  };
  const std::string wide(80, 'y');
  const Case cases[] = {
      {"the echo shows the row", "", "hello", "hello", false, "\n"},
      {"after text shown before the wait", "ab", "x", "x", false, "ab\n"},
      {"Esc cleared the line: the row over the echo", "", "x", "hello^[x", false,
       "\rx       \rx\n"},
      {"over the echo, text before it too", "ab", "x", "q^[x", false, "ab\rabx   \rabx\n"},
      {"an echo no shorter than the row: no blanks", "", "xyz", "x^[", false, "\rxyz\n"},
      {"an echo the width of the screen: the row on a line of its own", "", "x", wide, false,
       "\nx\n"},
      {"the echo's line ended: the row below it", "", "x", "hello^[x", true, "x\n"},
      {"the echo's line ended, the echo the row: nothing", "", "x", "x", true, ""},
      {"the echo's trailing spaces are no text", "", "x ", "x ", true, ""},
  };
  for (const Case& c : cases) {
    TranscriptFixture f;
    f.bios_write(c.before_wait);
    transcript_show_row_so_far(f.transcript, screen_view(f.pc));
    f.bios_write(c.row);
    transcript_echoed(f.transcript, c.echo, static_cast<uint16_t>(c.echo.size()));
    if (c.line_end) {
      transcript_row_echoed(f.transcript, 0, true);
    } else {
      transcript_show_row_so_far(f.transcript, screen_view(f.pc));  // the next wait
    }
    f.bios_write("\r\n");
    EXPECT_TRUE(f.finish()) << c.name;
    EXPECT_EQ(f.output(), c.expected) << c.name;
  }
}

// A write the sink refuses is the transcript's error, kept: nothing is
// written after it, though the text goes on.
TEST(Transcript, ARefusedWriteIsKeptAndNothingFollows) {
  TranscriptFixture f;
  f.direct_write("one\r\n");
  f.refuse_with = 28;
  EXPECT_FALSE(transcript_flush(f.transcript));
  EXPECT_EQ(f.transcript.error, 28);
  f.refuse_with = 0;
  const int writes = f.sink_writes;
  f.direct_write("two\r\nthree");
  EXPECT_FALSE(f.finish());
  EXPECT_EQ(f.transcript.error, 28);
  EXPECT_EQ(f.sink_writes, writes) << "no write after the failed one";
  EXPECT_EQ(f.output(), "");
}

}  // namespace
