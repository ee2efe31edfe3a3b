/*
 * Checks what start-up makes of the machine it finds: the video mode, the screen size, the
 * attribute under the cursor, the timer's speed, the break vector and the two standard channels.
 * Each test describes a machine in MachineConfig, adds screen contents or stale state where
 * needed, runs the start and then reads ConsoleState. The order matters, because start-up samples
 * the machine once and overwrites flags set before it. The delay test is the exception: it calls
 * calibrate_delay without the rest of start-up.
 */
#include <gtest/gtest.h>

#include "console_tests/console_fixture.h"
#include "sim_testing/screen_setup.h"

namespace {

// A mode the machine reports, whether start-up has to replace it, and the mode and width that must
// result.
struct ModeCase {
  uint8_t reported_mode;
  bool mode_set;  // switched to mode 3
  uint8_t mode_after;
  uint8_t columns;
};

// Text modes 0-3 and 7 are kept with the screen; anything else, a text mode
// reported with bit 7 set among them, becomes mode 3.
TEST(ConsoleStartup, KeepsTextModesAndReplacesTheRest) {
  const ModeCase cases[] = {
      {0x00, false, 0x00, 40}, {0x01, false, 0x01, 40}, {0x02, false, 0x02, 80},
      {0x03, false, 0x03, 80}, {0x07, false, 0x07, 80}, {0x13, true, 0x03, 80},
      {0x83, true, 0x03, 80},  {0x04, true, 0x03, 80},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.reported_mode));
    MachineConfig config;
    config.start_mode = c.reported_mode;
    ConsoleFixture f(config);
    put_start_text(f.pc, {"kept"});
    const MemoryView memory = f.pc.view();
    // Bit 0 is set beforehand so that a change shows: it must be cleared when a mode is set and
    // stay when the mode is kept.
    memory.set_byte(BIOS_DATA_SEGMENT, BDA_EGA_CONTROL,
                    static_cast<uint8_t>(memory.byte(BIOS_DATA_SEGMENT, BDA_EGA_CONTROL) | 1));
    f.start();

    EXPECT_EQ(f.script.counters().service_calls[0x00], c.mode_set ? 1u : 0u);
    EXPECT_EQ(f.console.state.start_mode, c.mode_after);
    // ScreenPos takes the column first, then the row, both counted from 0: 40 columns give 39.
    EXPECT_EQ(f.console.state.screen_bottom_right, (ScreenPos{uint8_t(c.columns - 1), 24}));
    EXPECT_EQ(memory.byte(BIOS_DATA_SEGMENT, BDA_EGA_CONTROL) & 1, c.mode_set ? 0 : 1);
    if (!c.mode_set) {
      EXPECT_EQ(f.row(0), "kept");
    }
    // Clearing must work on the mode now in force, whether it was kept or set.
    clear_screen(f.console);
    EXPECT_EQ(f.row(0), "");
  }
}

// A display with its row count and mode, and what start-up must derive. In these cases start_mode
// gains 100h when the screen has 43 or 50 rows, and avoid_snow is 1 only for a colour mode without
// EGA/VGA.
struct GeometryCase {
  DisplayType display;
  uint8_t rows;
  uint8_t mode;
  uint8_t bottom_row;
  uint8_t avoid_snow;
  uint16_t start_mode;
};

TEST(ConsoleStartup, ScreenGeometryFromTheFontService) {
  const GeometryCase cases[] = {
      {DisplayType::NONE, 25, 3, 24, 1, 0x003},    {DisplayType::NONE, 25, 0, 24, 1, 0x000},
      {DisplayType::NONE, 25, 7, 24, 0, 0x007},    {DisplayType::EGA_VGA, 25, 3, 24, 0, 0x003},
      {DisplayType::EGA_VGA, 43, 3, 42, 0, 0x103}, {DisplayType::EGA_VGA, 50, 3, 49, 0, 0x103},
      {DisplayType::EGA_VGA, 50, 7, 49, 0, 0x107},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows, mode " + std::to_string(c.mode));
    MachineConfig config;
    config.display = c.display;
    config.rows = c.rows;
    config.start_mode = c.mode;
    ConsoleFixture f(config);
    f.start();
    const ConsoleState& s = f.console.state;
    EXPECT_EQ(s.avoid_snow, c.avoid_snow);
    EXPECT_EQ(s.start_mode, c.start_mode);
    EXPECT_EQ(s.screen_bottom_right.row, c.bottom_row);
    EXPECT_EQ(s.window_top_left, (ScreenPos{0, 0}));
    // The window starts out as the whole screen.
    EXPECT_EQ(s.window_bottom_right, s.screen_bottom_right);
    EXPECT_EQ(s.direct_video, 1);
  }
}

TEST(ConsoleStartup, SetsTheFlagsAndDropsBlinkFromTheAttribute) {
  MachineConfig config;
  // 9Fh has the blink bit, 80h, set; without it 1Fh is left.
  config.start_attribute = 0x9F;
  ConsoleFixture f(config);
  // These three are given the opposite of their start values, so the zeros expected below must
  // come from start-up itself.
  f.console.state.eof_key_enabled = 1;
  f.console.state.pending_scan_code = 0x3B;
  f.console.state.break_pending = 1;
  f.start();
  const ConsoleState& s = f.console.state;
  EXPECT_EQ(s.startup_attribute, 0x1F);
  EXPECT_EQ(s.current_attribute, 0x1F);
  EXPECT_EQ(s.break_check_enabled, 1);
  EXPECT_EQ(s.eof_key_enabled, 0);
  EXPECT_EQ(s.pending_scan_code, 0);
  EXPECT_EQ(s.break_pending.load(), 0);

  clear_screen(f.console);
  EXPECT_EQ(f.pc.cell(24, 79).attribute, 0x1F);
}

// The mode and the cell under the cursor before the start, and the attribute and bottom row taken
// from them. For example, 9Eh in mode 3 gives 1Eh, but 1Eh in mode 13h gives 07h, because the mode
// switch has cleared the cell.
struct StartAttributeCase {
  uint8_t start_mode;
  uint8_t attribute_under_cursor;
  DisplayType display;
  uint8_t rows;
  uint8_t startup_attribute;
  uint8_t bottom_row;
};

// The cursor stands at column 5, row 2 of a screen in 07h, on a cell of its
// own attribute. Start-up takes that attribute, without blink, unless it had
// to set a mode, which clears the screen and homes the cursor; the bottom row
// is the font service's, or 24 without one.
TEST(ConsoleStartup, StartAttributeAndBottomRow) {
  const StartAttributeCase cases[] = {
      {0x03, 0x1E, DisplayType::EGA_VGA, 25, 0x1E, 24},
      {0x03, 0x9E, DisplayType::EGA_VGA, 50, 0x1E, 49},
      {0x07, 0x70, DisplayType::EGA_VGA, 25, 0x70, 24},
      {0x01, 0x2A, DisplayType::EGA_VGA, 30, 0x2A, 29},
      {0x13, 0x1E, DisplayType::EGA_VGA, 43, 0x07, 42},
      {0x83, 0x1E, DisplayType::EGA_VGA, 25, 0x07, 24},
      {0x03, 0x4F, DisplayType::NONE, 25, 0x4F, 24},
      {0x00, 0xCF, DisplayType::NONE, 25, 0x4F, 24},
      {0x04, 0x1E, DisplayType::NONE, 25, 0x07, 24},
  };
  for (const StartAttributeCase& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.start_mode) + ", attribute " +
                 std::to_string(c.attribute_under_cursor) + ", " + std::to_string(c.rows) +
                 " rows");
    MachineConfig config;
    config.start_mode = c.start_mode;
    config.display = c.display;
    config.rows = c.rows;
    ConsoleFixture f(config);
    // Cell and cursor must both be in place before the start, which reads the attribute at the
    // cursor. The rest of the screen is in 07h, so reading another cell would show.
    set_cell(f.pc, 2, 5, {'x', c.attribute_under_cursor});
    f.pc.set_cursor_position({.column = 5, .row = 2});
    f.start();

    const ConsoleState& s = f.console.state;
    EXPECT_EQ(s.startup_attribute, c.startup_attribute);
    EXPECT_EQ(s.current_attribute, c.startup_attribute);
    EXPECT_EQ(s.screen_bottom_right.row, c.bottom_row);
    EXPECT_EQ(s.window_bottom_right.row, c.bottom_row);

    // The window's last row is cleared with the rest; a row below it is not.
    clear_screen(f.console);
    // Asked after the start, since the width depends on the mode then in force: 40 columns in
    // modes 0 and 1, 80 in the others used here.
    const int last_column = f.pc.columns() - 1;
    EXPECT_EQ(f.pc.cell(c.bottom_row, last_column),
              (CharacterAttribute{' ', c.startup_attribute}));
    if (c.bottom_row + 1 < c.rows) {
      EXPECT_EQ(f.pc.cell(c.bottom_row + 1, 0), (CharacterAttribute{' ', 0x07}));
    }
  }
}

// How many reads of the timer pass before it changes, and the loops per millisecond that follow. A
// tick lasts about 55 ms, so the count is divided by 55 and the fraction dropped: 54 gives 0 and
// 65,535 gives 1191.
struct CalibrationCase {
  uint32_t unchanged_reads;
  uint16_t loops_per_ms;
};

TEST(ConsoleStartup, CalibratesTheDelayOverOneTick) {
  const CalibrationCase cases[] = {
      {1000, 18},                   // 1000 / 55
      {54, 0},                      // under one pass a millisecond
      {55, 1},                      //
      {TIMER_NEVER_CHANGES, 1191},  // stops at 65,535 passes
  };
  for (const CalibrationCase& c : cases) {
    SCOPED_TRACE(c.unchanged_reads);
    MachineConfig config;
    // The first change comes after only 7 reads. Counting from there would give far too small a
    // result, so the measurement has to wait for a tick to begin.
    config.timer.first_change_after = 7;  // start mid-tick
    config.timer.unchanged_reads = c.unchanged_reads;
    ConsoleFixture f(config);
    // start() is not called here, so the console has to be given its video access by hand.
    f.console.video = &f.pc;
    calibrate_delay(f.console);
    EXPECT_EQ(f.console.state.delay_loops_per_ms, c.loops_per_ms);
  }
}

// Vector 1Bh goes to the hook through DOS 25h, and both channels end up open
// on the console's slots with no I/O error.
TEST(ConsoleStartup, HooksTheBreakKeyAndTakesOverTheChannels) {
  ConsoleFixture f;
  f.start();
  ASSERT_EQ(f.dos.count_calls(DOS_SET_VECTOR), 1u);
  EXPECT_EQ(f.dos.calls().back().number, 0x1B);
  // The entry point is looked up with the same function and context, so equality proves that the
  // hook will receive this console.
  EXPECT_EQ(f.pc.vector(0x1B), f.dos.entry_point(break_key_hook, &f.console));

  EXPECT_EQ(f.frame.state.io_result, 0);
  const TextChannel& in = f.frame.std_input;
  const TextChannel& out = f.frame.std_output;
  EXPECT_EQ(in.mode, MODE_INPUT);
  EXPECT_EQ(in.inout_fn.call, &console_read_line);
  EXPECT_EQ(in.inout_fn.driver, &f.console);
  EXPECT_EQ(out.mode, MODE_OUTPUT);
  EXPECT_EQ(out.flush_fn.call, &console_write);
  EXPECT_EQ(out.flush_fn.driver, &f.console);

  // Goes through the installed vector, so the flag shows that the hook is really reached and not
  // merely registered.
  f.pc.press_break();
  EXPECT_EQ(f.console.state.break_pending.load(), 1);
}

}  // namespace
