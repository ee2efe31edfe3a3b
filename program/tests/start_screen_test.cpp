// The program clears the screen it finds: a machine whose screen is full of
// text at start shows only the ten lines and the typed line afterwards.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "run_program.h"
#include "simulated_exit.h"
#include "simulated_system.h"

namespace {

const std::array<const char*, 10> TEN_LINES = {" 78.75", "102.19", " 98.51", " 90.63", "113.30",
                                               "109.97", "107.17", " 89.48", " 88.43", " 88.17"};

struct StartScreenCase {
  const char* name;
  uint8_t columns, rows;
  uint8_t start_attribute;
  uint8_t cleared_attribute;  // the one under the cursor, without blink
};

const StartScreenCase START_SCREEN_CASES[] = {
    {"Colour80x25", 80, 25, 0x07, 0x07},
    {"YellowOnBlue", 80, 25, 0x1E, 0x1E},
    {"BlinkingIsClearedWithoutBlink", 80, 25, 0x9E, 0x1E},
    {"Wide132x50", 132, 50, 0x07, 0x07},
};

void PrintTo(const StartScreenCase& c, std::ostream* out) { *out << c.name; }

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

class StartScreenTest : public ::testing::TestWithParam<StartScreenCase> {};

TEST_P(StartScreenTest, OnlyTheProgramsTextIsLeft) {
  const StartScreenCase& c = GetParam();
  MachineConfig config;
  config.columns = c.columns;
  config.rows = c.rows;
  config.start_attribute = c.start_attribute;
  config.start_text = full_of_text(c.columns, c.rows);
  SimulatedSystem system(config);
  system.script.type_line("typed");
  ASSERT_TRUE(run_until_exit([&] { run_program(system.platform); }).terminated_with(0));
  const SimulatedPc& pc = system.pc;
  for (int r = 0; r < pc.rows(); ++r) {
    std::string expected = r < 10 ? TEN_LINES[size_t(r)] : r == 10 ? "typed" : "";
    expected.resize(pc.columns(), ' ');
    EXPECT_EQ(row_text(pc, r), expected) << "row " << r;
    for (int col = 0; col < pc.columns(); ++col) {
      ASSERT_EQ(pc.cell(r, col).attribute, c.cleared_attribute) << "row " << r << " column " << col;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FullScreen, StartScreenTest, ::testing::ValuesIn(START_SCREEN_CASES),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
