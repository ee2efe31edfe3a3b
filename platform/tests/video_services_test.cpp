/*
 * Drives the simulated PC's video services and checks what they leave in the BIOS data area, the
 * text video memory and the CRTC cursor. The tests build their own machines, often on a small
 * screen so that wraps and scrolls need few characters, then act through the service calls or the
 * plain teletype. Results are often read back by a second route, such as raw bytes through view(),
 * so that a service and its matching read cannot agree on a wrong address. PcScript's counters
 * tell which calls count as BIOS services.
 */
#include <gtest/gtest.h>

#include "sim/simulated_pc.h"
#include "sim_testing/crtc_cursor.h"
#include "sim_testing/pc_script.h"
#include "sim_testing/screen_setup.h"
#include "sim_testing/screen_text.h"

namespace {

// Fields not set here keep MachineConfig's defaults, so a test states only what it depends on.
MachineConfig sized(uint8_t columns, uint8_t rows, DisplayType display = DisplayType::EGA_VGA) {
  MachineConfig config;
  config.columns = columns;
  config.rows = rows;
  config.display = display;
  return config;
}

// The attribute is the row number, so a cell that moved to another row shows even where the
// letters agree: (2, 3) and (1, 4) both hold 'F', with attributes 2 and 1. Columns 26 apart in one
// row look alike.
CharacterAttribute pattern(int r, int c) {
  return {static_cast<uint8_t>('A' + (r + c) % 26), static_cast<uint8_t>(r)};
}

// Marks every cell with its own character so that moves show.
void fill_pattern(SimulatedPc& pc) {
  for (int r = 0; r < pc.rows(); ++r) {
    for (int c = 0; c < pc.columns(); ++c) set_cell(pc, r, c, pattern(r, c));
  }
}

struct StartCase {
  const char* name;
  MachineConfig config;
  uint16_t video_segment;
  uint16_t crtc_port;
  // Keeps bit 7 of the start mode, which the data area's mode byte does not: 83h is reported where
  // 3 is stored.
  uint8_t reported_mode;
  uint8_t font_answer;  // to a last-row value of 0
};

TEST(SimStartState, BiosDataAreaAndScreenFollowTheConfig) {
  MachineConfig mono = sized(80, 25);
  mono.start_mode = 7;
  MachineConfig no_clear = sized(80, 25);
  no_clear.start_mode = 0x83;
  MachineConfig graphics = sized(80, 25);
  graphics.start_mode = 0x13;
  // Without EGA/VGA the answer depends on the rows: 25 rows leave the passed 0 as it was, while 43
  // rows answer 42, the last row.
  const StartCase cases[] = {
      {"default", MachineConfig{}, 0xB800, 0x3D4, 3, 24},
      {"mono", mono, 0xB000, 0x3B4, 7, 24},
      {"reported 83h", no_clear, 0xB800, 0x3D4, 0x83, 24},
      {"graphics 13h", graphics, 0xA000, 0x3D4, 0x13, 24},
      {"no EGA/VGA", sized(80, 25, DisplayType::NONE), 0xB800, 0x3D4, 3, 0},
      {"43 rows", sized(80, 43, DisplayType::NONE), 0xB800, 0x3D4, 3, 42},
      {"50 rows", sized(132, 50), 0xB800, 0x3D4, 3, 49},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedPc pc(c.config);
    const MemoryView m = pc.view();
    EXPECT_EQ(pc.video_segment(), c.video_segment);
    EXPECT_EQ(m.word(BIOS_DATA_SEGMENT, BDA_CRTC_PORT), c.crtc_port);
    EXPECT_EQ(pc.read_video_mode().mode, c.reported_mode);
    EXPECT_EQ(pc.read_font_information(0), c.font_answer);
    EXPECT_EQ(m.byte(BIOS_DATA_SEGMENT, BDA_VIDEO_MODE), c.config.start_mode & 0x7F);
    EXPECT_EQ(m.word(BIOS_DATA_SEGMENT, BDA_CURSOR_PAGE0), 0);
    // Head equal to tail is how the BIOS marks an empty keyboard ring.
    EXPECT_EQ(m.word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_HEAD), BDA_KEYBOARD_BUFFER);
    EXPECT_EQ(m.word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_TAIL), BDA_KEYBOARD_BUFFER);
  }
}

TEST(SimStartState, TextScreenIsSpacesInTheStartAttribute) {
  MachineConfig config = sized(120, 40);
  config.start_attribute = 0x9F;
  SimulatedPc pc(config);
  put_start_text(pc, {"C:\\>", "", "last"});
  const MemoryView m = pc.view();
  EXPECT_EQ(m.word(BIOS_DATA_SEGMENT, BDA_COLUMNS), 120);
  EXPECT_EQ(m.byte(BIOS_DATA_SEGMENT, BDA_ROWS_MINUS_ONE), 39);
  // 120 * 40 * 2 is 0x2580, so the expected page size leaves 0x80 bytes unused behind the last
  // cell.
  EXPECT_EQ(m.word(BIOS_DATA_SEGMENT, BDA_PAGE_SIZE), 0x2600);  // 9600 bytes, rounded up
  EXPECT_EQ(pc.read_video_mode().columns, 120);
  EXPECT_EQ(row_text(pc, 0).substr(0, 5), "C:\\> ");
  EXPECT_EQ(row_text(pc, 2).substr(0, 4), "last");
  for (int r = 0; r < 40; ++r) {
    for (int c = 0; c < 120; ++c) EXPECT_EQ(pc.cell(r, c).attribute, 0x9F);
  }
  EXPECT_EQ(pc.cell(39, 119).character, ' ');
  // the cell of row r, column c lies at 2 * (r * columns + c)
  EXPECT_EQ(m.byte(0xB800, 2 * (2 * 120 + 3)), 't');
  // Holds wherever the start text left the cursor, as the loops above found 0x9F in every cell.
  EXPECT_EQ(pc.read_character_attribute().attribute, 0x9F);
}

TEST(SimStartState, EveryMachineStartsWithItsOwnZeroedMemory) {
  // Memory that no start state sets: conventional memory above the image.
  constexpr uint16_t FREE_SEGMENT = 0x5000;
  // Both machines of a round are destroyed before the next round builds its own, so memory reused
  // without being zeroed would show the 0xBEEF and 0x5A written earlier.
  for (int round = 0; round < 3; ++round) {
    SimulatedPc first;
    SimulatedPc second;
    for (SimulatedPc* pc : {&first, &second}) {
      EXPECT_EQ(pc->view().word(FREE_SEGMENT, 0), 0) << round;
      // 9FFF:000F is linear address 0x9FFFF, the last byte below 640 KiB.
      EXPECT_EQ(pc->view().byte(0x9FFF, 0x000F), 0) << round;
    }
    first.view().set_word(FREE_SEGMENT, 0, 0xBEEF);
    first.view().set_byte(0x9FFF, 0x000F, 0x5A);
    EXPECT_EQ(second.view().word(FREE_SEGMENT, 0), 0) << "machines share memory";
  }
}

TEST(SimStartState, SizesAreClampedToAtLeastOne) {
  SimulatedPc pc(sized(0, 0));
  EXPECT_EQ(pc.columns(), 1);
  EXPECT_EQ(pc.rows(), 1);
}

TEST(SimSetMode, TextModeClearsHomesAndUpdatesTheDataArea) {
  // Starts in a mode, attribute and cursor position that all differ from the expected result, so
  // that no check passes on a value left from the start.
  MachineConfig config;
  config.start_mode = 7;
  config.start_attribute = 0x70;
  SimulatedPc pc(config);
  PcScript script{pc};
  pc.set_cursor_position({.column = 6, .row = 5});
  pc.set_mode(3);
  const MemoryView m = pc.view();
  EXPECT_EQ(m.byte(BIOS_DATA_SEGMENT, BDA_VIDEO_MODE), 3);
  EXPECT_EQ(m.word(BIOS_DATA_SEGMENT, BDA_CRTC_PORT), 0x3D4);
  EXPECT_EQ(pc.video_segment(), 0xB800);
  EXPECT_EQ(pc.cursor().row, 0);
  EXPECT_EQ(pc.cursor().column, 0);
  // A mode set clears with attribute 07h, not with the 70h the machine was started in.
  EXPECT_TRUE((pc.cell(24, 79) == CharacterAttribute{' ', 0x07}));
  EXPECT_EQ(pc.read_video_mode().mode, 3);
  EXPECT_EQ(script.counters().service_calls[0x00], 1u);
}

// The BIOS blanks its whole regen buffer, past the page too: 16 KiB on a
// colour card, 4 KiB on a monochrome one.
TEST(SimSetMode, BlanksTheRegenBufferPastThePage) {
  struct Case {
    uint8_t mode;
    uint16_t segment;
    uint16_t regen_bytes;
  };
  for (const Case& c : {Case{3, 0xB800, 0x4000}, Case{7, 0xB000, 0x1000}}) {
    SCOPED_TRACE(int(c.mode));
    SimulatedPc pc;
    const MemoryView m = pc.view();
    // Fills 0x5000 bytes, more than the larger buffer of 0x4000, so that the word behind either
    // buffer's end has a known value.
    for (uint32_t at = 0; at < 0x5000; ++at) m.set_byte(c.segment, uint16_t(at), 0xEE);
    pc.set_mode(c.mode);
    // Offset 4000 is 80 * 25 * 2, the first word past the visible page. A blank cell reads as
    // 0x0720: the space is the low byte, the attribute 07h the high one.
    EXPECT_EQ(m.word(c.segment, 4000), 0x0720);
    EXPECT_EQ(m.word(c.segment, uint16_t(c.regen_bytes - 2)), 0x0720);
    // The first word behind the buffer must keep its fill, which catches a clear that runs too
    // far.
    EXPECT_EQ(m.word(c.segment, c.regen_bytes), 0xEEEE);
  }
}

TEST(SimSetMode, FromAReportedNoClearModeTheFlagGoes) {
  MachineConfig config;
  config.start_mode = 0x83;
  SimulatedPc pc(config);
  pc.set_mode(3);
  EXPECT_EQ(pc.read_video_mode().mode, 3);
}

// Bit 7 of the requested mode asks for the video memory to be left alone, and it stays part of the
// mode reported afterwards.
TEST(SimSetMode, HighBitKeepsTheScreen) {
  SimulatedPc pc;
  set_cell(pc, 3, 3, {'x', 0x1E});
  pc.set_mode(0x83);
  EXPECT_TRUE((pc.cell(3, 3) == CharacterAttribute{'x', 0x1E}));
  EXPECT_EQ(pc.read_video_mode().mode, 0x83);
}

TEST(SimSetMode, GraphicsModeIsOnlyRecorded) {
  SimulatedPc pc;
  set_cell(pc, 0, 0, {'x', 0x1E});
  pc.set_mode(0x13);
  EXPECT_EQ(pc.read_video_mode().mode, 0x13);
  // Read raw at B800h, so the check does not depend on the segment the graphics mode selects.
  EXPECT_EQ(pc.view().byte(0xB800, 0), 'x');
}

TEST(SimCursor, SetAndReadThroughTheDataAreaWord) {
  SimulatedPc pc;
  PcScript script{pc};
  pc.set_cursor_position({.column = 42, .row = 7});
  // The row is the high byte and the column the low one: 7 and 42 give 0x072A. The CRTC instead
  // counts cells from the start of the page, here 602.
  EXPECT_EQ(pc.view().word(BIOS_DATA_SEGMENT, BDA_CURSOR_PAGE0), 7 << 8 | 42);
  EXPECT_EQ(crtc_cursor_location(pc), 7 * 80 + 42);
  // Changes the word behind the service's back: the read must take its answer from the data area,
  // and the count for 02h must stay at 1.
  pc.view().set_word(BIOS_DATA_SEGMENT, BDA_CURSOR_PAGE0, 3 << 8 | 9);
  const ScreenPos at = pc.read_cursor_position();
  EXPECT_EQ(at.row, 3);
  EXPECT_EQ(at.column, 9);
  EXPECT_EQ(script.counters().service_calls[0x02], 1u);
  EXPECT_EQ(script.counters().service_calls[0x03], 1u);
}

TEST(SimReadCharacter, GivesTheCellUnderTheCursor) {
  SimulatedPc pc;
  set_cell(pc, 2, 5, {'Q', 0x4E});
  pc.set_cursor_position({.column = 5, .row = 2});
  const CharacterAttribute value = pc.read_character_attribute();
  EXPECT_EQ(value.character, 'Q');
  EXPECT_EQ(value.attribute, 0x4E);
}

struct ScrollCase {
  const char* name;
  // In the order scroll_window_up takes them; bottom and right belong to the window.
  uint8_t lines, top, left, bottom, right;
};

// Every cell inside the window moves up by `lines` (or clears), every cell
// outside keeps the pattern.
TEST(SimScroll, MovesOnlyTheWindow) {
  const ScrollCase cases[] = {
      {"clear window", 0, 2, 3, 10, 20},
      {"one line", 1, 2, 3, 10, 20},
      {"three lines", 3, 0, 0, 24, 79},
      {"more lines than rows clears", 9, 4, 4, 8, 8},
      {"single cell", 1, 5, 5, 5, 5},
      {"whole screen clear", 0, 0, 0, 24, 79},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedPc pc;
    fill_pattern(pc);
    pc.set_cursor_position({.column = 34, .row = 12});
    pc.scroll_window_up(c.lines, 0x5A, c.top, c.left, c.bottom, c.right);
    const int height = c.bottom - c.top + 1;
    // A clear is treated as a move by the full height, so no row finds a source inside the window.
    // For rows 4 to 8 and 9 lines, the height is 5, and row 4 would need row 9, past the bottom.
    const int moved = (c.lines == 0 || c.lines >= height) ? height : c.lines;
    for (int r = 0; r < 25; ++r) {
      for (int col = 0; col < 80; ++col) {
        const bool inside = r >= c.top && r <= c.bottom && col >= c.left && col <= c.right;
        CharacterAttribute want = pattern(r, col);
        // For rows 2 to 10 moved by one line, row 9 takes the pattern of row 10, and row 10 turns
        // blank.
        if (inside) want = r + moved <= c.bottom ? pattern(r + moved, col) : CharacterAttribute{' ', 0x5A};
        // ASSERT leaves the whole test at the first wrong cell, instead of reporting up to 2000 of
        // them.
        ASSERT_TRUE((pc.cell(r, col) == want)) << r << "," << col;
      }
    }
    EXPECT_EQ(pc.cursor().row, 12);
    EXPECT_EQ(pc.cursor().column, 34);
  }
}

TEST(SimScroll, WindowPastTheScreenIsCutToIt) {
  SimulatedPc pc(sized(10, 5));
  fill_pattern(pc);
  // The window is cut to rows 0 to 4 and columns 0 to 9. A blank written past that would put 20h
  // where the last check expects the zero of untouched memory.
  pc.scroll_window_up(1, 0x07, 0, 0, 200, 200);
  EXPECT_TRUE((pc.cell(0, 0) == pattern(1, 0)));
  EXPECT_TRUE((pc.cell(4, 9) == CharacterAttribute{' ', 0x07}));
  // the byte after the screen's last cell stays untouched
  EXPECT_EQ(pc.view().byte(0xB800, 2 * 50), 0);
}

TEST(SimWriteCharacter, StoresControlCodesAsGlyphsAndLeavesTheCursor) {
  SimulatedPc pc;
  PcScript script{pc};
  pc.set_cursor_position({.column = 1, .row = 1});
  // The teletype acts on the first four of these (bell, backspace, line feed, carriage return);
  // this service must store them like any other character.
  for (uint8_t code : {uint8_t{0x07}, uint8_t{0x08}, uint8_t{0x0A}, uint8_t{0x0D}, uint8_t{0x1A}}) {
    pc.write_character_attribute(code, 0x1F, 1);
    EXPECT_TRUE((pc.cell(1, 1) == CharacterAttribute{code, 0x1F})) << int(code);
    EXPECT_EQ(pc.cursor().row, 1);
    EXPECT_EQ(pc.cursor().column, 1);
  }
  EXPECT_EQ(script.counters().bells, 0u);
  EXPECT_TRUE((pc.cell(1, 2) == CharacterAttribute{' ', 0x07}));
}

// As the BIOS's string store: past the row's end, and past the page's end
// into the video memory after it.
TEST(SimWriteCharacter, CountRunsOnAcrossRowsAndPastThePage) {
  SimulatedPc pc(sized(4, 2));
  pc.set_cursor_position({.column = 2, .row = 0});
  pc.write_character_attribute('z', 0x21, 3);
  EXPECT_EQ(row_text(pc, 0), "  zz");
  EXPECT_EQ(row_text(pc, 1), "z   ");
  pc.set_cursor_position({.column = 3, .row = 1});
  // The run starts at cell 1 * 4 + 3 = 7 and covers 100 cells, 7 to 106, so cell 107 is the first
  // that must stay zero.
  pc.write_character_attribute('y', 0x21, 100);
  EXPECT_EQ(row_text(pc, 1), "z  y");
  EXPECT_EQ(pc.view().byte(0xB800, 2 * 8), 'y');      // the first cell past the page
  EXPECT_EQ(pc.view().byte(0xB800, 2 * 106 + 1), 0x21);  // the run's last
  EXPECT_EQ(pc.view().byte(0xB800, 2 * 107), 0);
  EXPECT_EQ(pc.cursor().row, 1);
  EXPECT_EQ(pc.cursor().column, 3);
}

// The cursor's row and column address the cell beyond the screen too: rows
// below the page lie past it in video memory, columns right of the row's
// end in the rows after.
TEST(SimWriteCharacter, CursorBeyondTheScreenWritesAndReadsThere) {
  SimulatedPc pc(sized(4, 2));
  pc.set_cursor_position({.column = 1, .row = 3});  // cell 13, past the 8 of the page
  pc.write_character_attribute('b', 0x5B, 2);
  EXPECT_EQ(pc.view().byte(0xB800, 2 * 13), 'b');
  EXPECT_EQ(pc.view().byte(0xB800, 2 * 14 + 1), 0x5B);
  EXPECT_TRUE((pc.read_character_attribute() == CharacterAttribute{'b', 0x5B}));
  pc.set_cursor_position({.column = 6, .row = 0});  // cell 6: row 1, column 2
  pc.write_character_attribute('r', 0x2C, 1);
  EXPECT_TRUE((pc.cell(1, 2) == CharacterAttribute{'r', 0x2C}));
  EXPECT_TRUE((pc.read_character_attribute() == CharacterAttribute{'r', 0x2C}));
}

TEST(SimTeletype, BellSoundsAndTouchesNothing) {
  SimulatedPc pc;
  PcScript script{pc};
  int rings = 0;
  HostHooks hooks;
  hooks.context = &rings;
  hooks.bell = [](void* context) { ++*static_cast<int*>(context); };
  pc.set_hooks(hooks);
  pc.set_cursor_position({.column = 4, .row = 3});
  pc.teletype_output(0x07);
  EXPECT_EQ(rings, 1);
  EXPECT_EQ(script.counters().bells, 1u);
  EXPECT_EQ(pc.cursor().row, 3);
  EXPECT_EQ(pc.cursor().column, 4);
  // screen_text drops trailing blanks and joins the 25 rows with line feeds, so an empty screen is
  // 24 of them.
  EXPECT_EQ(screen_text(pc), std::string(24, '\n'));
  EXPECT_EQ(script.counters().service_calls[0x0E], 1u);
}

TEST(SimTeletype, ControlCodesWrapAndScroll) {
  SimulatedPc pc(sized(4, 3));
  // The backspace returns to column 1, where X replaces b. The z fills the last column, so 1 lands
  // on row 2, the bottom row, and each line feed there scrolls by one.
  for (char c : std::string("ab\bX\r\nwxyz12\n\n")) pc.teletype(static_cast<uint8_t>(c));
  // "aX" on row 0, "wxyz" wrapped into "12", two LFs scroll twice
  EXPECT_EQ(screen_text(pc), "12\n\n");
  EXPECT_EQ(pc.cursor().row, 2);
  EXPECT_EQ(pc.cursor().column, 2);
  SimulatedPc fresh(sized(4, 3));
  PcScript fresh_script{fresh};
  for (char c : std::string("ab\bX\r\nwxyz12")) fresh.teletype(static_cast<uint8_t>(c));
  EXPECT_EQ(screen_text(fresh), "aX\nwxyz\n12");
  EXPECT_EQ(fresh.cell(0, 0).attribute, 0x07);  // the cell's attribute is kept
  // teletype is the plain output path and is not counted; teletype_output is the one that counts
  // as service 0Eh.
  EXPECT_EQ(fresh_script.counters().service_calls[0x0E], 0u);
}

TEST(SimTeletype, BackspaceStopsAtColumnZeroAndScrollUsesTheAttributeUnderTheCursor) {
  SimulatedPc pc(sized(4, 2));
  pc.teletype('\b');
  EXPECT_EQ(pc.cursor().column, 0);
  set_cell(pc, 1, 0, {' ', 0x2A});
  pc.set_cursor_position({.column = 0, .row = 1});
  // Row 1 is the bottom row, so the line feed scrolls. Only column 0 was given 0x2A, yet column 3
  // of the new row must have it too.
  pc.teletype('\n');
  EXPECT_EQ(pc.cell(1, 3).attribute, 0x2A);
}

// The BIOS's tests are for equality: the screen scrolls only from its bottom
// row, and the column wraps only on reaching the row's width.
TEST(SimTeletype, CursorBeyondTheScreenWritesThereAndMovesOnWithoutScrolling) {
  struct Case {
    const char* name;
    uint8_t row, column;
    const char* text;
    // Counted as row * 4 + column, so row 5, column 1 is cell 21; -1 where the text has no
    // printable character.
    int written_at;  // the cell the first character lands in
    uint8_t end_row, end_column;
  };
  // From column 2, AB brings the column to 4, the width, and wraps to row 6. From column 6 it goes
  // to 7 and 8, never equal to 4, so it does not wrap.
  const Case cases[] = {
      {"below the screen", 5, 1, "A", 21, 5, 2},
      {"below, to the row's end", 5, 2, "AB", 22, 6, 0},
      {"below, LF", 5, 2, "A\n", 22, 6, 3},
      {"right of the row's end, no wrap", 1, 6, "AB", 10, 1, 8},
      {"right of the row's end, CR", 1, 6, "A\r", 10, 1, 0},
      {"the last row of 8 bits, LF wraps to 0", 255, 0, "\n", -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedPc pc(sized(4, 3));
    fill_pattern(pc);
    pc.set_cursor_position({.column = c.column, .row = c.row});
    for (const char* p = c.text; *p; ++p) pc.teletype(static_cast<uint8_t>(*p));
    int written = 0;
    // Stops at the first control code or at the terminating zero, both below a space, so `written`
    // counts just the cells stored.
    for (const char* p = c.text; *p >= ' '; ++p, ++written) {
      EXPECT_EQ(pc.view().byte(0xB800, uint16_t(2 * (c.written_at + written))), *p);
    }
    EXPECT_EQ(pc.cursor().row, c.end_row);
    EXPECT_EQ(pc.cursor().column, c.end_column);
    // nothing scrolled: the rows of the screen keep the pattern, but for
    // the cells a write right of a row's end lands in
    for (int r = 0; r < 3; ++r) {
      for (int col = 0; col < 4; ++col) {
        const int cell = r * 4 + col;
        if (cell >= c.written_at && cell < c.written_at + written) continue;
        EXPECT_TRUE((pc.cell(r, col) == pattern(r, col))) << r << "," << col;
      }
    }
  }
}

TEST(SimHooks, BeforeScrollSeesTheRowsStillInPlace) {
  // Declared before the machine, so the hooks' context outlives the machine that holds it.
  struct Seen {
    SimulatedPc* pc;
    ScrollRequest request;
    uint8_t top_character;
    int calls = 0;
  } seen{};
  SimulatedPc pc;
  seen.pc = &pc;
  set_cell(pc, 0, 0, {'T', 0x07});
  HostHooks hooks;
  hooks.context = &seen;
  hooks.before_scroll = [](void* context, const ScrollRequest& request) {
    auto* s = static_cast<Seen*>(context);
    ++s->calls;
    s->request = request;
    // Read during the callback: had the rows already moved, the T would be gone from the top row.
    s->top_character = s->pc->cell(0, 0).character;
  };
  // Adding 100 lets one counter tell the hooks apart: 1 means one scroll and no cursor set, 101
  // one of each.
  hooks.cursor_set = [](void* context, ScreenPos) { static_cast<Seen*>(context)->calls += 100; };
  pc.set_hooks(hooks);
  pc.scroll_window_up(1, 0x17, 0, 0, 24, 79);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.top_character, 'T');
  EXPECT_EQ(seen.request.lines, 1);
  EXPECT_EQ(seen.request.attribute, 0x17);
  EXPECT_EQ(seen.request.bottom, 24);
  EXPECT_EQ(seen.request.right, 79);
  pc.set_cursor_position({.column = 1, .row = 1});
  EXPECT_EQ(seen.calls, 101);
}

TEST(SimRecording, CountsEachServiceCall) {
  SimulatedPc pc;
  PcScript script{pc};
  pc.read_video_mode();
  pc.read_video_mode();
  pc.read_font_information(0);
  pc.write_character_attribute('a', 7, 1);
  EXPECT_EQ(script.counters().service_calls[0x0F], 2u);
  EXPECT_EQ(script.counters().service_calls[0x11], 1u);
  EXPECT_EQ(script.counters().service_calls[0x09], 1u);
  // Two calls of 0Fh and one each of 11h and 09h: a call adds to the total as well as to its own
  // service.
  EXPECT_EQ(script.counters().video_calls_total, 4u);
}

}  // namespace
