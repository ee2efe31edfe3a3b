/*
 * Feeds scripted BIOS keys to the console's line editor and compares the delivered line with the
 * echo on the screen. The keys are queued before read_line runs, because the editor takes them
 * within that one call until a key ends the line. The line is then read from std_input's buffer up
 * to buffer_end. What an earlier line left in that buffer matters too, since the recall keys bring
 * it back. The closing tests call read_key directly, where one key can answer two calls.
 */
#include <gtest/gtest.h>

#include "console_tests/console_fixture.h"
#include "platform/named_keys.h"

namespace {

constexpr BiosKey BS = KEY_BACKSPACE;
constexpr BiosKey ESC = KEY_ESCAPE;
constexpr BiosKey ENTER = KEY_ENTER;

// The left list is taken by value and extended, so the operands stay unchanged and sums can be
// chained in typing order.
std::vector<BiosKey> operator+(std::vector<BiosKey> a, const std::vector<BiosKey>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
std::vector<BiosKey> keys(std::string_view text) { return text_keys(text); }

// One line typed into the editor. The delivered text ends in CR LF, the echo shows none. The
// default cursor is the start of row 1, since these echoes fit in row 0 and Enter moves down one
// row.
struct EditCase {
  const char* name;
  std::vector<BiosKey> keys;
  std::string line;  // the buffer up to buffer_end
  std::string echo;  // row 0, trailing blanks trimmed
  RowColumn cursor = {1, 0};
  // Left in the buffer by an earlier line, and where that line was read to.
  std::string previous = "";
  // Loaded into both buffer_pos and buffer_end. It bounds the recall: with "hello" in the buffer
  // and 3 here, Ctrl-F brings back "hel".
  uint16_t buffer_pos = 0;
};

const std::vector<EditCase>& edit_cases() {
  static const std::vector<EditCase> cases = {
      {"abc Enter", keys("abc") + std::vector{ENTER}, "abc\r\n", "abc"},
      {"Enter alone", {ENTER}, "\r\n", ""},
      {"erase and recall keys on an empty line", {BS, ESC, KEY_CTRL_D, KEY_CTRL_F, KEY_CTRL_S, KEY_CTRL_A, ENTER},
       "\r\n", ""},
      {"BS and Ctrl-S erase one each", keys("abc") + std::vector{BS, KEY_CTRL_S} + keys("x") +
                                            std::vector{ENTER},
       "ax\r\n", "ax"},
      {"Esc then Ctrl-F recalls the erased line", keys("abc") + std::vector{ESC, KEY_CTRL_F, ENTER},
       "abc\r\n", "abc"},
      {"recall goes on over a space", keys("a b") + std::vector{ESC, KEY_CTRL_F, ENTER},
       "a b\r\n", "a b"},
      {"Ctrl-D recalls one at a time", keys("abc") + std::vector{KEY_CTRL_A, KEY_CTRL_D, KEY_CTRL_D, ENTER},
       "ab\r\n", "ab"},
      {"recall continues behind a new character",
       keys("abcd") + std::vector{ESC} + keys("X") + std::vector{KEY_CTRL_F, ENTER}, "Xbcd\r\n",
       "Xbcd"},
      {"recall of the previous line read to its end", {KEY_CTRL_F, ENTER}, "hello\r\n", "hello",
       {1, 0}, "hello\r\n", 7},
      {"recall of the previous line read to index 3", {KEY_CTRL_F, ENTER}, "hel\r\n", "hel",
       {1, 0}, "hello\r\n", 3},
      {"recall stops at the previous line's CR", {KEY_CTRL_F, KEY_CTRL_D, ENTER}, "hi\r\n", "hi",
       {1, 0}, "hi\r\nthere", 9},
      // Delete's scan code 53h is 'S': it must not reach the line.
      {"extended keys, Tab, Ctrl-C and Ctrl-J change nothing",
       keys("a") + std::vector{KEY_F1, KEY_LEFT, KEY_DELETE, KEY_TAB, KEY_CTRL_C, KEY_CTRL_J} +
           keys("b") +
           std::vector{ENTER},
       "ab\r\n", "ab"},
      {"Ctrl-Z is ignored while the end-of-file key is off",
       keys("a") + std::vector{KEY_CTRL_Z} + keys("b") + std::vector{ENTER}, "ab\r\n", "ab"},
      {"characters from 80h on are stored", std::vector<BiosKey>{0x0082, 0x00FF, ENTER},
       "\x82\xFF\r\n", "\x82\xFF"},
  };
  return cases;
}

TEST(LineEditor, EditingSequences) {
  for (const EditCase& c : edit_cases()) {
    SCOPED_TRACE(c.name);
    ConsoleFixture f;
    f.start_cleared();
    TextChannel& in = f.frame.std_input;
    // The old line goes in after start-up, because opening the channel resets the positions.
    std::memcpy(in.buffer_ptr, c.previous.data(), c.previous.size());
    in.buffer_pos = in.buffer_end = c.buffer_pos;
    f.script.type_keys(c.keys);
    const uint32_t writes_before = f.script.counters().service_calls[0x09];

    EXPECT_EQ(f.read_line(), 0);
    EXPECT_EQ(f.line(), c.line);
    EXPECT_EQ(in.buffer_pos, 0);
    EXPECT_EQ(f.row(0), c.echo);
    EXPECT_EQ(at(f.pc.cursor()), c.cursor);
    EXPECT_EQ(f.frame.state.io_result, 0);
    // A blank row alone would not prove this, as a character echoed and then erased leaves one
    // too; the count of 09h character writes does.
    if (c.echo.empty()) {
      EXPECT_EQ(f.script.counters().service_calls[0x09], writes_before);  // no echo at all
    }
    EXPECT_EQ(f.pc.keys_in_buffer(), 0);
  }
}

// The echo always goes through the BIOS, also with direct video on.
TEST(LineEditor, EchoesThroughTheBiosServices) {
  ConsoleFixture f;
  f.start_cleared();
  ASSERT_EQ(f.console.state.direct_video, 1);
  f.script.type_line("abc");
  const uint32_t writes_before = f.script.counters().service_calls[0x09];
  f.read_line();
  // One 09h call per letter; the CR LF echoed for Enter adds none.
  EXPECT_EQ(f.script.counters().service_calls[0x09] - writes_before, 3u);
}

TEST(LineEditor, FullLineIgnoresFurtherKeys) {
  ConsoleFixture f;
  f.start_cleared();
  std::string typed;
  // 130 keys for a line that holds 126 characters, since CR and LF must still fit within 128. The
  // last four letters are dropped, yet Enter still works.
  for (int i = 0; i < 130; ++i) typed += static_cast<char>('A' + i % 26);
  f.script.type_keys(text_keys(typed) + std::vector{ENTER});
  const uint32_t bells = f.script.counters().bells;

  f.read_line();
  EXPECT_EQ(f.frame.std_input.buffer_end, 128);
  EXPECT_EQ(f.line(), typed.substr(0, 126) + "\r\n");
  EXPECT_EQ(f.row(0), typed.substr(0, 80));  // the echo wraps after 80
  EXPECT_EQ(f.row(1), typed.substr(80, 46));
  EXPECT_EQ(at(f.pc.cursor()), RowColumn(2, 0));
  EXPECT_EQ(f.script.counters().bells, bells);  // silently
}

// An old buffer holding text up to its end cannot push the CR LF past it.
TEST(LineEditor, RecallStopsAtTheLineCapacity) {
  ConsoleFixture f;
  f.start_cleared();
  TextChannel& in = f.frame.std_input;
  std::memset(in.own_buffer, 'r', CHANNEL_BUFFER_SIZE);
  // These positions alone would let the recall run to the end of the buffer. Ctrl-F has to stop at
  // 126 characters and Ctrl-D then has to add nothing, so that CR LF end at 128.
  in.buffer_pos = in.buffer_end = CHANNEL_BUFFER_SIZE;
  f.script.type_keys({KEY_CTRL_F, KEY_CTRL_D, ENTER});
  f.read_line();
  EXPECT_EQ(in.buffer_end, 128);
  EXPECT_EQ(f.line(), std::string(126, 'r') + "\r\n");
}

TEST(LineEditor, CtrlZEndsTheLineWhenEnabled) {
  ConsoleFixture f;
  f.start_cleared();
  // Set after start-up, which switches this key off.
  f.console.state.eof_key_enabled = 1;
  f.script.type_keys(keys("a") + std::vector{KEY_CTRL_Z} + keys("b"));
  f.read_line();
  // The 1Ah is stored as the line's last character and no CR LF follows, hence a length of 2.
  EXPECT_EQ(f.line(), "a\x1A");
  EXPECT_EQ(f.frame.std_input.buffer_end, 2);
  EXPECT_EQ(f.row(0), "a");
  EXPECT_EQ(at(f.pc.cursor()), RowColumn(0, 1));  // no CR LF echo
  EXPECT_EQ(f.pc.keys_in_buffer(), 1);            // the b is left
}

// BS echoed at the left column does not go up a row, so the last column of
// the upper row stays visible while the line holds 79 characters.
TEST(LineEditor, ErasingAcrossAWrappedRow) {
  ConsoleFixture f;
  f.start_cleared();
  // 80 letters fill row 0 and the 81st lands at the left of row 1. The first BS erases it; the
  // second finds the cursor at column 0 and shortens only the line, to 79. Enter then moves from
  // row 1 to row 2.
  f.script.type_keys(text_keys(std::string(81, 'w')) + std::vector{BS, BS, ENTER});
  f.read_line();
  EXPECT_EQ(f.line(), std::string(79, 'w') + "\r\n");
  EXPECT_EQ(f.row(0), std::string(80, 'w'));
  EXPECT_EQ(f.row(1), "");
  EXPECT_EQ(at(f.pc.cursor()), RowColumn(2, 0));
}

TEST(ReadKey, ExtendedKeyGivesZeroThenItsScanCode) {
  ConsoleFixture f;
  f.start();
  // A BIOS key has its scan code in the high byte and its character in the low one, so 1E61h is
  // 'a'. F1 has character 0, and its scan code 3Bh is held for the next call: three calls, two
  // BIOS reads.
  f.script.type_keys({KEY_F1, 0x1E61});
  EXPECT_EQ(read_key(f.console), 0);
  EXPECT_EQ(read_key(f.console), 0x3B);
  EXPECT_EQ(read_key(f.console), 'a');
  EXPECT_EQ(f.script.counters().key_reads, 2u);
}

TEST(ReadKey, BreakKeyReadsAsCtrlC) {
  ConsoleFixture f;
  f.start();
  f.console.state.break_check_enabled = 0;
  f.pc.press_break();
  // The break key leaves 0000h in the buffer. A zero character normally announces a scan code, but
  // here both bytes are zero, so 03h is returned at once and nothing stays pending.
  EXPECT_EQ(read_key(f.console), 0x03);
  EXPECT_EQ(f.console.state.pending_scan_code, 0);
}

}  // namespace
