// The BIOS mode set (10h/00h) on every display and screen size the machine
// offers, not only the colour 80 x 25 the hosts start in: what it clears,
// what bit 7 keeps, and what it reports afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>

#include "sim/simulated_pc.h"

namespace {

constexpr uint8_t OLD_BYTE = 0xEE;  // video memory as the last mode left it
constexpr uint16_t BLANK = 0x0720;  // a space in light grey on black

// Colour cards blank 16 KiB, monochrome ones 4 KiB, or the whole screen
// where it is larger.
constexpr uint32_t COLOUR_REGEN_CELLS = 8192;
constexpr uint32_t MONO_REGEN_CELLS = 2048;

struct ModeSetCase {
  const char* name;
  uint8_t columns, rows;
  DisplayType display;
  uint8_t mode;           // asked for
  bool kept;              // the screen's contents stay
  uint8_t reported_mode;  // 0Fh afterwards
  uint8_t columns_after;  // 0Fh afterwards
  uint8_t font_answer;    // 11h/30h afterwards, to a last-row value of 0
};

const ModeSetCase MODE_SET_CASES[] = {
    {"EGA/VGA 80x25 mode 3", 80, 25, DisplayType::EGA_VGA, 0x03, false, 0x03, 80, 24},
    {"EGA/VGA 80x25 83h keeps", 80, 25, DisplayType::EGA_VGA, 0x83, true, 0x83, 80, 24},
    {"EGA/VGA mode 7", 80, 25, DisplayType::EGA_VGA, 0x07, false, 0x07, 80, 24},
    {"EGA/VGA 87h keeps", 80, 25, DisplayType::EGA_VGA, 0x87, true, 0x87, 80, 24},
    {"EGA/VGA mode 1 is 40 columns", 80, 25, DisplayType::EGA_VGA, 0x01, false, 0x01, 40, 24},
    // Without an EGA or VGA there is no "keep" flag: bit 7 is no part of
    // the mode, the screen is cleared, and 0Fh reports the plain mode.
    {"no EGA/VGA mode 3", 80, 25, DisplayType::NONE, 0x03, false, 0x03, 80, 0},
    {"no EGA/VGA 83h clears", 80, 25, DisplayType::NONE, 0x83, false, 0x03, 80, 0},
    {"no EGA/VGA 87h clears", 80, 25, DisplayType::NONE, 0x87, false, 0x07, 80, 0},
    {"no EGA/VGA 40x25 mode 1", 40, 25, DisplayType::NONE, 0x01, false, 0x01, 40, 0},
    // More rows than 25 is an EGA/VGA whatever the configuration says.
    {"43 rows on a display said to be none, 83h keeps", 80, 43, DisplayType::NONE, 0x83, true,
     0x83, 80, 42},
    {"132x60, under the colour regen buffer", 132, 60, DisplayType::EGA_VGA, 0x03, false, 0x03,
     132, 59},
    // Screens of more than 8,192 cells: cleared whole, past the 16 KiB.
    {"160x60", 160, 60, DisplayType::EGA_VGA, 0x03, false, 0x03, 160, 59},
    {"255x255", 255, 255, DisplayType::EGA_VGA, 0x03, false, 0x03, 255, 254},
    {"255x255 83h keeps", 255, 255, DisplayType::EGA_VGA, 0x83, true, 0x83, 255, 254},
    {"160x60 mode 7, past the 4 KiB", 160, 60, DisplayType::EGA_VGA, 0x07, false, 0x07, 160, 59},
};

void PrintTo(const ModeSetCase& c, std::ostream* out) { *out << c.name; }

class ModeSetTest : public ::testing::TestWithParam<ModeSetCase> {};

TEST_P(ModeSetTest, ClearsKeepsAndReportsAsTheDisplayDoes) {
  const ModeSetCase& c = GetParam();
  MachineConfig config;
  config.columns = c.columns;
  config.rows = c.rows;
  config.display = c.display;
  SimulatedPc pc(config);
  pc.set_cursor_position({.column = 5, .row = 7});
  const uint8_t number = c.mode & 0x7F;
  const uint32_t screen_cells = uint32_t{c.columns_after} * c.rows;
  const uint32_t regen_cells = number == 7 ? MONO_REGEN_CELLS : COLOUR_REGEN_CELLS;
  const uint32_t cleared_cells = std::max(screen_cells, regen_cells);
  // Old contents over the whole of what the mode set may clear, and past it.
  uint8_t* video = pc.memory() + linear_address(text_video_segment(number), 0);
  std::fill(video, video + 2 * (cleared_cells + 16), OLD_BYTE);

  pc.set_mode(c.mode);

  const VideoModeInfo info = pc.read_video_mode();
  EXPECT_EQ(info.mode, c.reported_mode);
  EXPECT_EQ(info.columns, c.columns_after);
  EXPECT_EQ(pc.read_font_information(0), c.font_answer);
  EXPECT_EQ(pc.video_segment(), text_video_segment(number));
  EXPECT_EQ(pc.cursor().row, 0);
  EXPECT_EQ(pc.cursor().column, 0);
  uint32_t wrong = 0;
  uint32_t first_wrong = 0;
  for (uint32_t cell = 0; cell < cleared_cells; ++cell) {
    const uint16_t value = uint16_t(video[2 * cell] | video[2 * cell + 1] << 8);
    const uint16_t want = c.kept ? uint16_t(OLD_BYTE << 8 | OLD_BYTE) : BLANK;
    if (value != want && wrong++ == 0) first_wrong = cell;
  }
  EXPECT_EQ(wrong, 0u) << "cells not " << (c.kept ? "kept" : "cleared") << " of "
                       << cleared_cells << ", the first " << first_wrong;
  // Nothing beyond the larger of the regen buffer and the screen.
  EXPECT_EQ(video[2 * cleared_cells], OLD_BYTE);
}

INSTANTIATE_TEST_SUITE_P(EveryDisplay, ModeSetTest, ::testing::ValuesIn(MODE_SET_CASES),
                         [](const auto& row) {
                           std::string name = row.param.name;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

}  // namespace
