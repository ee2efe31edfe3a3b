/*
 * Checks what console_write puts on the simulated screen: characters, attributes, cursor,
 * scrolling and bells. Text enters through the fixture's write and takes one of two paths, chosen
 * by direct_video: straight into video memory or through the BIOS video services. Both must leave
 * the same screen, so many tests run the same text through each and compare. Others count service
 * calls and port writes, since those costs are part of the direct path's behaviour. Start-up sets
 * the console's flags, so a test changes direct_video, avoid_snow or the attribute only after
 * starting it.
 */
#include <gtest/gtest.h>

#include <random>

#include "console_tests/console_fixture.h"
#include "sim_testing/crtc_cursor.h"
#include "sim_testing/screen_setup.h"

namespace {

// A 10 x 4 screen keeps the wrapping and scrolling cases readable.
MachineConfig small_screen() {
  MachineConfig config;
  config.columns = 10;
  config.rows = 4;
  return config;
}

constexpr uint8_t TEXT_ATTRIBUTE = 0x4E;  // differs from the cleared screen's 07h

// One text written to the cleared 10 x 4 screen and what it must leave: four rows, the cursor as
// row and column, and the number of bells.
struct OutputCase {
  const char* name;
  std::string text;
  std::vector<std::string> rows;  // trailing blanks trimmed
  RowColumn cursor;
  uint32_t bells = 0;
};

// The rows are those left after scrolling. In "\n\n\nabcdefghijKL" the three LFs reach the bottom
// row, j fills its last column and the wrap scrolls at once. The ten letters thus end in row 2 and
// KL starts row 3. The pairs of BS cases separate moving the cursor from erasing, which BS does
// not do on output.
const std::vector<OutputCase>& output_cases() {
  static const std::vector<OutputCase> cases = {
      {"plain", "abc", {"abc", "", "", ""}, {0, 3}},
      {"last column wraps at once", "0123456789", {"0123456789", "", "", ""}, {1, 0}},
      {"window-wide line then CR LF leaves an empty row", "0123456789\r\nX",
       {"0123456789", "", "X", ""}, {2, 1}},
      {"LF keeps the column", "ab\ncd", {"ab", "  cd", "", ""}, {1, 4}},
      {"CR keeps the row", "abc\rX", {"Xbc", "", "", ""}, {0, 1}},
      {"BS at the left column does nothing", "\bA", {"A", "", "", ""}, {0, 1}},
      {"BS moves left and erases nothing", "abc\b", {"abc", "", "", ""}, {0, 2}},
      {"BS then a character overwrites", "abc\bX", {"abX", "", "", ""}, {0, 3}},
      {"BS at the left of a wrapped row stays on it", "0123456789\bX",
       {"0123456789", "X", "", ""}, {1, 1}},
      {"BEL sounds, writes nothing, does not move", "a\ab", {"ab", "", "", ""}, {0, 2}, 1},
      {"LF on the bottom row scrolls", "a\r\nb\r\nc\r\nd\ne", {"b", "c", "d", " e"}, {3, 2}},
      {"writing past the bottom row's last column scrolls", "\n\n\nabcdefghijKL",
       {"", "", "abcdefghij", "KL"}, {3, 2}},
      {"many scrolls keep the last rows", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7",
       {"4", "5", "6", "7"}, {3, 1}},
  };
  return cases;
}

// Each case through both paths: direct video and the BIOS services.
class OutputTable : public ::testing::TestWithParam<int> {};

// The parameter goes straight into direct_video: 1 for video memory, 0 for the BIOS. A fresh
// fixture for each case keeps cursor, bells and cells from carrying over.
TEST_P(OutputTable, ScreenCursorAndAttributes) {
  for (const OutputCase& c : output_cases()) {
    SCOPED_TRACE(c.name);
    ConsoleFixture f(small_screen());
    f.start_cleared();
    f.console.state.direct_video = static_cast<uint8_t>(GetParam());
    // Changed after the clear, so that the blank cells are in 07h and a written cell can be told
    // from them by its attribute.
    f.console.state.current_attribute = TEXT_ATTRIBUTE;
    f.write(c.text);

    EXPECT_EQ(f.rows(), c.rows);
    EXPECT_EQ(at(f.pc.cursor()), c.cursor);
    EXPECT_EQ(f.script.counters().bells, c.bells);
    // Written cells and the rows scrolled in carry current_attribute; the
    // rest keep the cleared screen's.
    for (int r = 0; r < 4; ++r) {
      for (int col = 0; col < 10; ++col) {
        const CharacterAttribute cell = f.pc.cell(r, col);
        // Blanks are skipped because they may carry either attribute: 07h from the clear, or the
        // current one if a scroll brought them in.
        if (cell.character != ' ') {
          EXPECT_EQ(cell.attribute, TEXT_ATTRIBUTE) << r << "," << col;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DirectAndBios, OutputTable, ::testing::Values(1, 0),
                         [](const auto& param) { return param.param ? "direct" : "bios"; });

TEST(ScreenOutput, ScrollFillsTheBottomRowInTheCurrentAttribute) {
  ConsoleFixture f(small_screen());
  f.start_cleared();
  f.console.state.current_attribute = TEXT_ATTRIBUTE;
  // The first three CR LF pairs lead to the bottom row, and the LF after d scrolls once. Row 3 is
  // then new, while row 0 holds what was row 1.
  f.write("a\r\nb\r\nc\r\nd\n");
  for (int col = 0; col < 10; ++col) {
    EXPECT_EQ(f.pc.cell(3, col).character, ' ');
    EXPECT_EQ(f.pc.cell(3, col).attribute, TEXT_ATTRIBUTE);
  }
  // Column 1 lies just behind the b, so no write has touched it.
  EXPECT_EQ(f.pc.cell(0, 1).attribute, 0x07);  // cleared before, moved up
}

TEST(ScreenOutput, ControlCodesOtherThanTheFourAreGlyphs) {
  for (int direct : {1, 0}) {
    ConsoleFixture f(small_screen());
    f.start_cleared();
    f.console.state.direct_video = static_cast<uint8_t>(direct);
    // The length is given because the second character is a NUL, which would otherwise end the
    // string.
    f.write(std::string("\x09\x00\x1B\x7F\x01", 5));
    const uint8_t expected[] = {0x09, 0x00, 0x1B, 0x7F, 0x01};
    for (int col = 0; col < 5; ++col) EXPECT_EQ(f.pc.cell(0, col).character, expected[col]);
    EXPECT_EQ(at(f.pc.cursor()), RowColumn(0, 5));
  }
}

// Random text with control codes and long lines: both paths give the same
// cells, attributes and cursor.
TEST(ScreenOutput, DirectAndBiosPathsAgreeOnRandomText) {
  const char pool[] = "abcdefghijklmnopqrstuvwxyz0123456789 .,-";
  // Around the acting codes 07h-0Dh, and the top half.
  const uint8_t controls[] = {0x07, 0x08, 0x09, 0x0A, 0x0D, 0x00, 0x1B,
                              0x0C, 0x0E, 0x06, 0x80, 0x8D, 0xFF};
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Seeding with the loop's number makes a failure repeatable from the seed shown in the trace.
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < 3000) {
      // Out of 100 picks, about 8 are control codes, 4 are CR LF, 2 are runs of up to 199 equal
      // characters and the rest are single characters. The runs are longer than any width used
      // here, so they wrap and, near the bottom, scroll.
      const auto pick = random() % 100;
      if (pick < 8) {
        text += static_cast<char>(controls[random() % sizeof controls]);
      } else if (pick < 12) {
        text += "\r\n";
      } else if (pick < 14) {
        // One less than sizeof pool, to leave out the terminating NUL.
        text.append(random() % 200, pool[random() % (sizeof pool - 1)]);  // a long line
      } else {
        text += pool[random() % (sizeof pool - 1)];
      }
    }
    MachineConfig config;
    // The widths go from 23 to 80 columns and the heights from 5 to 11 rows, so wraps and scrolls
    // fall at different places in each round.
    config.columns = static_cast<uint8_t>(20 + seed * 3);
    config.rows = static_cast<uint8_t>(5 + seed % 7);
    ConsoleFixture direct(config), bios(config);
    direct.start_cleared();
    bios.start_cleared();
    // Only after start_cleared, since start-up turns direct video on.
    bios.console.state.direct_video = 0;
    direct.console.state.current_attribute = bios.console.state.current_attribute = 0x1E;
    direct.write(text);
    bios.write(text);

    EXPECT_EQ(at(direct.pc.cursor()), at(bios.pc.cursor()));
    EXPECT_EQ(direct.script.counters().bells, bios.script.counters().bells);
    // Counted rather than expected cell by cell, so a mismatch gives one failure per seed instead
    // of thousands.
    int differing = 0;
    for (int r = 0; r < config.rows; ++r) {
      for (int c = 0; c < config.columns; ++c) {
        const CharacterAttribute a = direct.pc.cell(r, c), b = bios.pc.cell(r, c);
        if (a.character != b.character || a.attribute != b.attribute) ++differing;
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

// The direct path costs no video service for plain text, and the BDA word
// and the 6845 cursor registers are written once, at the end.
TEST(ScreenOutput, DirectPathSetsTheCursorOnceAtTheEnd) {
  ConsoleFixture f;
  f.start_cleared();
  const uint32_t calls_before = f.script.counters().video_calls_total;
  const size_t ports_before = f.script.counters().port_writes.size();
  f.write("first part\r\nsecond part, which is a little longer");
  EXPECT_EQ(f.script.counters().video_calls_total, calls_before);
  // Two registers, each taking an index write and a data write, make four.
  ASSERT_EQ(f.script.counters().port_writes.size(), ports_before + 4);
  // The cursor location counts cells, not bytes: one full row of 80 plus the 37 characters of the
  // second line gives 117. Its high byte goes to register 0Eh and its low byte to 0Fh.
  const uint16_t location = 1 * 80 + 37;
  const std::vector<PortWrite> expected = {{0x3D4, 0x0E},
                                           {0x3D5, static_cast<uint8_t>(location >> 8)},
                                           {0x3D4, 0x0F},
                                           {0x3D5, static_cast<uint8_t>(location)}};
  // Skips the port writes made by start-up and the clear.
  EXPECT_EQ(std::vector<PortWrite>(f.script.counters().port_writes.begin() + static_cast<long>(ports_before),
                                   f.script.counters().port_writes.end()),
            expected);
  EXPECT_EQ(crtc_cursor_location(f.pc), location);
  EXPECT_EQ(at(f.pc.cursor()), RowColumn(1, 37));
}

TEST(ScreenOutput, ScrollingIsTheOnlyServiceOfTheDirectPath) {
  ConsoleFixture f(small_screen());
  f.start_cleared();
  const uint32_t scrolls_before = f.script.counters().service_calls[0x06];
  const uint32_t calls_before = f.script.counters().video_calls_total;
  f.write(std::string(60, 'x'));  // six rows on a four-row window
  // The 10th, 20th and 30th characters wrap to rows 1, 2 and 3. The 40th, 50th and 60th each fill
  // the bottom row and scroll once, making three. The equal total below shows that no other video
  // service was called.
  EXPECT_EQ(f.script.counters().service_calls[0x06] - scrolls_before, 3u);
  EXPECT_EQ(f.script.counters().video_calls_total - calls_before, 3u);
}

TEST(ScreenOutput, EmptyWriteChangesNothing) {
  ConsoleFixture f(small_screen());
  f.start_cleared();
  f.write("abc");
  const std::string screen = screen_text(f.pc);
  const uint32_t calls = f.script.counters().video_calls_total;
  const size_t ports = f.script.counters().port_writes.size();
  // The fixture still calls the flush slot once for an empty text, so the write routine does run
  // here.
  f.write("");
  EXPECT_EQ(screen_text(f.pc), screen);
  EXPECT_EQ(at(f.pc.cursor()), RowColumn(0, 3));
  EXPECT_EQ(f.script.counters().video_calls_total, calls);
  EXPECT_EQ(f.script.counters().port_writes.size(), ports);
}

TEST(ScreenOutput, MonochromeModeStoresAtB000) {
  MachineConfig config;
  // Mode 7 is the monochrome text mode; its video memory and its 6845 ports differ from those of
  // the colour modes.
  config.start_mode = 7;
  ConsoleFixture f(config);
  f.start_cleared();
  f.write("hi");
  const MemoryView memory = f.pc.view();
  // Each cell takes two bytes, character first, then attribute: h is at offset 0, i at 2 and the
  // attribute of i at 3.
  EXPECT_EQ(memory.byte(MONO_VIDEO_SEGMENT, 0), 'h');
  EXPECT_EQ(memory.byte(MONO_VIDEO_SEGMENT, 2), 'i');
  EXPECT_EQ(memory.byte(MONO_VIDEO_SEGMENT, 3), f.console.state.current_attribute);
  EXPECT_NE(memory.byte(COLOUR_VIDEO_SEGMENT, 0), 'h');
  EXPECT_EQ(f.script.counters().port_writes.back().port, 0x3B5);  // the mono 6845
}

// Without EGA/VGA in a colour mode every cell waits for a retrace with
// interrupts off, and the cells come out the same.
TEST(ScreenOutput, SnowAvoidanceWaitsPerCellAndStoresTheSame) {
  MachineConfig config;
  config.display = DisplayType::NONE;
  ConsoleFixture snowy(config), plain(config);
  snowy.start_cleared();
  plain.start_cleared();
  ASSERT_EQ(snowy.console.state.avoid_snow, 1);
  // Start-up has set the flag on both machines; clearing it on one gives the same hardware without
  // the waiting.
  plain.console.state.avoid_snow = 0;

  const std::string text = "snow\r\nfree" + std::string(90, '*');
  const uint32_t status_before = snowy.script.counters().status_reads;
  snowy.write(text);
  plain.write(text);

  // "snow", "free" and the 90 asterisks are stored as cells, 98 in all. CR and LF only move the
  // cursor and so need no wait.
  const uint32_t cells = 4 + 4 + 90;
  EXPECT_EQ(snowy.script.counters().cli_count, cells);
  EXPECT_EQ(snowy.script.counters().sti_count, cells);
  EXPECT_TRUE(snowy.script.counters().interrupts_enabled);
  // At least two status reads per cell: one to see the retrace absent and one to see it begin. The
  // real number depends on how long each wait lasts, so only the lower bound is fixed.
  EXPECT_GE(snowy.script.counters().status_reads - status_before, 2 * cells);
  EXPECT_EQ(plain.script.counters().cli_count, 0u);
  EXPECT_EQ(screen_text(snowy.pc), screen_text(plain.pc));
  EXPECT_EQ(at(snowy.pc.cursor()), at(plain.pc.cursor()));
}

TEST(ScreenOutput, ClearScreenBlanksInTheCurrentAttributeAndHomes) {
  MachineConfig config = small_screen();
  ConsoleFixture f(config);
  // Put there before start-up, which keeps the screen in a text mode; the clear must remove this
  // text as well as the console's own.
  put_start_text(f.pc, {"old", "text"});
  f.start();
  f.write("more");
  f.console.state.current_attribute = 0x30;
  clear_screen(f.console);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 10; ++c) {
      EXPECT_EQ(f.pc.cell(r, c).character, ' ');
      EXPECT_EQ(f.pc.cell(r, c).attribute, 0x30);
    }
  }
  EXPECT_EQ(at(f.pc.cursor()), RowColumn(0, 0));
}

// The program's screen: ten right-aligned lines from the top-left, then the
// typed line in row 10 and the cursor at the start of row 11.
TEST(ScreenOutput, TheProgramsScreen) {
  for (const std::string typed : {"abc", ""}) {
    SCOPED_TRACE(typed);
    ConsoleFixture f;
    f.start_cleared();
    // Both strings are six characters wide before the CR LF, so the numbers line up on the right.
    for (int i = 0; i < 10; ++i) f.write(i % 2 ? " 98.76\r\n" : "101.25\r\n");
    f.script.type_line(typed);
    f.read_line();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(f.row(i), i % 2 ? " 98.76" : "101.25");
    // With nothing typed, Enter alone must still move the cursor from row 10 to row 11.
    EXPECT_EQ(f.row(10), typed);
    EXPECT_EQ(f.row(11), "");
    EXPECT_EQ(at(f.pc.cursor()), RowColumn(11, 0));
    EXPECT_EQ(f.pc.cell(24, 79).character, ' ');
    EXPECT_EQ(f.pc.cell(24, 79).attribute, 0x07);
  }
}

// The largest screen: cells past the first 64 KiB of video memory are
// reached the same way by both paths.
TEST(ScreenOutput, LargestScreenBothPathsAgree) {
  MachineConfig config;
  // 255 x 255 cells of two bytes are 130,050 bytes, nearly twice what one 16-bit offset can reach.
  config.columns = 255;
  config.rows = 255;
  ConsoleFixture direct(config), bios(config);
  direct.start_cleared();
  bios.start_cleared();
  bios.console.state.direct_video = 0;
  std::string text;
  auto letter = [](int line) { return static_cast<char>('a' + line % 26); };
  // Line n holds n equal letters, so lengths run from 0 to 299: shorter than a row, exactly 255,
  // and longer. The letter changes with each line, which shows a row that ended up in the wrong
  // place.
  for (int line = 0; line < 300; ++line) {
    text += std::string(static_cast<size_t>(line), letter(line)) + "\r\n";
  }
  direct.write(text);
  bios.write(text);
  EXPECT_EQ(screen_text(direct.pc), screen_text(bios.pc));
  EXPECT_EQ(at(direct.pc.cursor()), at(bios.pc.cursor()));
  // The last line has 299 letters: 255 fill row 252 and 44 wrap into row 253. Its CR LF then
  // leaves the cursor on the empty bottom row.
  EXPECT_EQ(direct.row(254), "");
  EXPECT_EQ(direct.row(253), std::string(299 - 255, letter(299)));  // wrapped
  EXPECT_EQ(direct.row(252), std::string(255, letter(299)));
}

}  // namespace
