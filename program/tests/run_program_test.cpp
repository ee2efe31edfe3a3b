// The whole program on a fresh simulated PC: what a run leaves on the screen,
// how it ends, and what it leaves of the machine.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "program/run_program.h"
#include "sim_testing/screen_setup.h"
#include "sim_testing/simulated_exit.h"
#include "sim_testing/simulated_system.h"
#include "ten_lines/ten_lines.h"

namespace {

const char* const* const PROGRAM_LINES_TEXT = TEN_LINES;

struct ProgramRun {
  explicit ProgramRun(MachineConfig config = {}) : system(std::move(config)) {}

  RunOutcome run() {
    return run_until_exit([&] { run_program(system.platform); });
  }
  std::string row(int r) const {
    std::string text = row_text(system.pc, r);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  SimulatedSystem system;
};

// The ten lines in rows 0 to 9, every other cell blank, all in `attribute`.
void expect_program_screen(const SimulatedPc& pc, const std::string& typed_row,
                           uint8_t attribute = 0x07) {
  for (int r = 0; r < pc.rows(); ++r) {
    std::string expected = r < 10 ? PROGRAM_LINES_TEXT[static_cast<size_t>(r)] : r == 10 ? typed_row : "";
    expected.resize(pc.columns(), ' ');
    EXPECT_EQ(row_text(pc, r), expected) << "row " << r;
    for (int c = 0; c < pc.columns(); ++c) {
      ASSERT_EQ(pc.cell(r, c).attribute, attribute) << "row " << r << " column " << c;
    }
  }
}

// Every row of the screen written to its last column, as a shell session
// leaves it.
std::vector<std::string> full_of_text(uint8_t columns, uint8_t rows) {
  std::vector<std::string> text;
  for (int r = 0; r < rows; ++r) {
    std::string row = "C:\\> old output of row " + std::to_string(r) + " ";
    while (row.size() < columns) row += "=#";
    row.resize(columns);
    text.push_back(row);
  }
  return text;
}

TEST(RunProgram, TypedLineEndsWithZeroAndTheCursorBelowIt) {
  struct Case {
    const char* typed;
  };
  for (Case c : {Case{""}, Case{"abc"}, Case{"any line at all, never used"}}) {
    ProgramRun run;
    run.system.script.type_line(c.typed);
    RunOutcome outcome = run.run();
    EXPECT_TRUE(outcome.terminated_with(0)) << "typed \"" << c.typed << "\"";
    expect_program_screen(run.system.pc, c.typed);
    EXPECT_EQ(run.system.pc.cursor().row, 11);
    EXPECT_EQ(run.system.pc.cursor().column, 0);
    // No report, and nothing through the standard handles.
    EXPECT_EQ(run.system.dos.console_output(), "");
    EXPECT_EQ(run.system.dos.count_calls(0x40), 0u);
  }
}

// The program clears the screen it finds: a machine whose screen is full of
// text at start shows only the ten lines and the typed line afterwards,
// cleared in the attribute under the cursor without its blink bit.
TEST(RunProgram, AScreenFullOfTextAtStartIsCleared) {
  struct Case {
    uint8_t columns, rows;
    uint8_t start_attribute;
    uint8_t cleared_attribute;
  };
  for (Case c : {Case{80, 25, 0x07, 0x07}, Case{80, 25, 0x1E, 0x1E}, Case{80, 25, 0x9E, 0x1E},
                 Case{132, 50, 0x07, 0x07}}) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) + " in attribute " +
                 std::to_string(c.start_attribute));
    MachineConfig config;
    config.columns = c.columns;
    config.rows = c.rows;
    config.start_attribute = c.start_attribute;
    ProgramRun run(config);
    put_start_text(run.system.pc, full_of_text(c.columns, c.rows));
    run.system.script.type_line("typed");
    ASSERT_TRUE(run.run().terminated_with(0));
    expect_program_screen(run.system.pc, "typed", c.cleared_attribute);
  }
}

TEST(RunProgram, TwoRunsDrawTheSameScreen) {
  ProgramRun first, second;
  first.system.script.type_line("x");
  second.system.script.type_line("x");
  first.run();
  second.run();
  EXPECT_EQ(screen_text(first.system.pc), screen_text(second.system.pc));
}

TEST(RunProgram, TheTenLinesAreOnTheScreenBeforeInputBegins) {
  ProgramRun run;
  struct Seen {
    SimulatedPc* pc;
    std::vector<std::string> rows;
    ScreenPos cursor;
    bool waited = false;
  } seen{&run.system.pc, {}, {}, false};
  HostHooks hooks;
  hooks.context = &seen;
  hooks.wait_for_key = [](void* context) {
    auto& s = *static_cast<Seen*>(context);
    if (!s.waited) {
      s.waited = true;
      for (int r = 0; r < 11; ++r) s.rows.push_back(row_text(*s.pc, r).substr(0, 6));
      s.cursor = s.pc->cursor();
      s.pc->push_key(0x1C0D);
      return true;
    }
    return false;
  };
  run.system.pc.set_hooks(hooks);
  EXPECT_TRUE(run.run().terminated_with(0));
  ASSERT_TRUE(seen.waited);
  for (size_t r = 0; r < 10; ++r) EXPECT_EQ(seen.rows[r], PROGRAM_LINES_TEXT[r]);
  EXPECT_EQ(seen.rows[10], "      ");
  EXPECT_EQ(seen.cursor.row, 10);
  EXPECT_EQ(seen.cursor.column, 0);
}

TEST(RunProgram, EveryVectorIsAsBeforeAfterEachEnding) {
  enum class Ending { NORMAL, BREAK_WAITING, BREAK_PRINTING };
  for (Ending ending : {Ending::NORMAL, Ending::BREAK_WAITING, Ending::BREAK_PRINTING}) {
    ProgramRun run;
    std::array<FarPtr, 256> before;
    for (size_t n = 0; n < 256; ++n) before[n] = run.system.pc.vector(static_cast<uint8_t>(n));
    if (ending == Ending::NORMAL) run.system.script.type_line("done");
    if (ending == Ending::BREAK_WAITING) run.system.script.schedule_break(BreakAt::KEY_WAIT, 1);
    if (ending == Ending::BREAK_PRINTING) run.system.script.schedule_break(BreakAt::PRESENT, 1);
    RunOutcome outcome = run.run();
    EXPECT_TRUE(outcome.terminated_with(ending == Ending::NORMAL ? 0 : 255));
    for (size_t n = 0; n < 256; ++n) {
      EXPECT_EQ(run.system.pc.vector(static_cast<uint8_t>(n)), before[n]) << "vector " << n;
    }
  }
}

TEST(RunProgram, BreakWhileWaitingEchoesCaretCAndEndsWith255) {
  ProgramRun run;
  run.system.script.type_text("ab");
  run.system.script.schedule_break(BreakAt::KEY_WAIT, 1);  // once "ab" is read
  RunOutcome outcome = run.run();
  EXPECT_TRUE(outcome.terminated_with(255));
  EXPECT_EQ(run.row(10), "ab^C");
  EXPECT_EQ(run.system.pc.cursor().row, 11);
  EXPECT_EQ(run.system.pc.cursor().column, 0);
  EXPECT_EQ(run.system.dos.console_output(), "");  // no report
}

TEST(RunProgram, BreakWhilePrintingShowsTheLineWholeThenCaretC) {
  // Pressed while the first line's write draws it: acted on at the end of
  // that write, after the line is on the screen whole.
  ProgramRun run;
  run.system.script.schedule_break(BreakAt::PRESENT, 1);
  RunOutcome outcome = run.run();
  EXPECT_TRUE(outcome.terminated_with(255));
  EXPECT_EQ(run.row(0), PROGRAM_LINES_TEXT[0]);
  EXPECT_EQ(run.row(1), "^C");
  EXPECT_EQ(run.row(2), "");
  EXPECT_EQ(run.system.pc.cursor().row, 2);
  EXPECT_EQ(run.system.dos.console_output(), "");
}

TEST(RunProgram, RunsOnScreensOfOtherShapes) {
  struct Case {
    uint8_t columns, rows, mode;
  };
  for (Case c : {Case{80, 25, 7}, Case{132, 50, 3}, Case{40, 25, 1}, Case{6, 3, 3}}) {
    MachineConfig config;
    config.columns = c.columns;
    config.rows = c.rows;
    config.start_mode = c.mode;
    ProgramRun run(config);
    run.system.script.type_line("");
    EXPECT_TRUE(run.run().terminated_with(0))
        << int{c.columns} << "x" << int{c.rows} << " mode " << int{c.mode};
  }
}

}  // namespace
