/*
 * Checks output into a window smaller than the screen by comparing the cells and the cursor with
 * an expectation. The table test takes that expectation from rows written out by hand; the random
 * test feeds the same text to ScreenModel and also compares the bells. Both build a fresh
 * WindowScreen for each run and cover the direct and the BIOS path. The last test puts
 * RecordingVideo between the console and the simulated PC and matches the logged order of status
 * reads, interrupt switches and stores against a pattern.
 */
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <sstream>

#include "console_tests/console_fixture.h"
#include "sim_testing/screen_setup.h"

// Output into a window smaller than the screen, on a screen whose every cell
// outside the window differs from its neighbours: code that takes column 0
// or the screen's edges for the window's shows here.

namespace {

constexpr uint8_t COLUMNS = 12;
constexpr uint8_t ROWS = 7;
// Must stay apart from the background attributes, which run from 10h to 17h, so that a cell
// written or cleared is told from one left alone.
constexpr uint8_t TEXT_ATTRIBUTE = 0x4E;

// The background a cell had before the window was cleared.
CharacterAttribute background(int row, int column) {
  // One column on changes the letter by one, one row down by five, and both change the attribute,
  // so a cell moved by mistake shows. Row 2, column 1 gives 11, so 'L', with attribute 13h.
  return {static_cast<uint8_t>('A' + (row * 5 + column) % 26),
          static_cast<uint8_t>(0x10 + (row + column) % 8)};
}

using Cells = std::vector<CharacterAttribute>;

// A screen filled with the background, the window cleared in TEXT_ATTRIBUTE
// and the cursor at `start`; output through the path `direct` names.
struct WindowScreen {
  ConsoleFixture f;

  WindowScreen(MachineConfig config, ScreenPos top_left, ScreenPos bottom_right, ScreenPos start,
               bool direct)
      : f(std::move(config)) {
    // The order matters: the background goes in first, then the window and attribute are set, so
    // that the clear works on the window over a filled screen. The cursor comes last, so `start`
    // holds whatever the clear does to it.
    f.start();
    for (int r = 0; r < f.pc.rows(); ++r) {
      for (int c = 0; c < f.pc.columns(); ++c) set_cell(f.pc, r, c, background(r, c));
    }
    ConsoleState& state = f.console.state;
    state.window_top_left = top_left;
    state.window_bottom_right = bottom_right;
    state.current_attribute = TEXT_ATTRIBUTE;
    state.direct_video = direct ? 1 : 0;
    clear_screen(f.console);
    set_cursor(f.console, start);
  }

  // Row by row from the top left, the same order as expected_cells and ScreenModel, so the lists
  // can be compared index by index.
  Cells cells() const {
    Cells all;
    for (int r = 0; r < f.pc.rows(); ++r) {
      for (int c = 0; c < f.pc.columns(); ++c) all.push_back(f.pc.cell(r, c));
    }
    return all;
  }
};

MachineConfig screen(uint8_t columns = COLUMNS, uint8_t rows = ROWS) {
  MachineConfig config;
  config.columns = columns;
  config.rows = rows;
  return config;
}

// Both corners belong to the window, so equal corners give a window of one cell.
bool inside(ScreenPos top_left, ScreenPos bottom_right, int row, int column) {
  return row >= top_left.row && row <= bottom_right.row && column >= top_left.column &&
         column <= bottom_right.column;
}

// The cells that differ, as "row,column: got X/attr, want Y/attr", a few.
std::string differences(const Cells& got, const Cells& want, size_t columns) {
  std::ostringstream out;
  int shown = 0;
  // Goes by the length of `want`, so `got` must hold at least as many cells.
  for (size_t i = 0; i < want.size() && shown < 6; ++i) {
    if (got[i] == want[i]) continue;
    ++shown;
    // On 12 columns, index 29 prints as "2,5". std::hex stays set on the stream, so std::dec has
    // to follow the attributes or the next row and column would come out in hex.
    out << i / columns << "," << i % columns << ": got '" << got[i].character << "'/" << std::hex
        << int{got[i].attribute} << ", want '" << want[i].character << "'/"
        << int{want[i].attribute} << std::dec << "; ";
  }
  return out.str();
}

// A cell the text writes outside the window, in screen coordinates and with the row first.
struct OutsideCell {
  int row;
  int column;
  char character;
};

// The corners and `start` are ScreenPos, column first, while `cursor` is a RowColumn, row first:
// {2, 5} there is row 2, column 5. window_rows needs one string for each row of the window, blank
// ones included, because expected_cells indexes it by row.
struct WindowCase {
  const char* name;
  ScreenPos top_left;
  ScreenPos bottom_right;
  ScreenPos start;
  std::string text;
  std::vector<std::string> window_rows;  // from the window's left column, blanks trimmed
  RowColumn cursor;
  std::vector<OutsideCell> written_outside = {};
};

// The window of most cases: columns 3 to 8, rows 1 to 4.
constexpr ScreenPos TOP_LEFT{3, 1};
constexpr ScreenPos BOTTOM_RIGHT{8, 4};

// The rows are those left after any scrolling. In the second case "45678X" fills columns 3 to 8 of
// row 4; storing the X in the corner moves everything up one row, so "1" is lost, the bottom row
// is blank and the cursor stands at row 4, column 3.
const std::vector<WindowCase>& window_cases() {
  static const std::vector<WindowCase> cases = {
      {"text wider than the window wraps at its right edge", TOP_LEFT, BOTTOM_RIGHT, TOP_LEFT,
       "abcdefgh", {"abcdef", "gh", "", ""}, {2, 5}},
      {"a write into the bottom-right cell scrolls the window", TOP_LEFT, BOTTOM_RIGHT, TOP_LEFT,
       "1\r\n2\r\n3\r\n45678X", {"2", "3", "45678X", ""}, {4, 3}},
      {"LF on the bottom row scrolls the window and keeps the column", TOP_LEFT, BOTTOM_RIGHT,
       TOP_LEFT, "1\r\n2\r\n3\r\n4\n5", {"2", "3", "4", " 5"}, {4, 5}},
      {"CR goes to the window's left column", TOP_LEFT, BOTTOM_RIGHT, TOP_LEFT, "abc\rX",
       {"Xbc", "", "", ""}, {1, 4}},
      {"BS stops at the window's left column", TOP_LEFT, BOTTOM_RIGHT, TOP_LEFT, "ab\b\b\bX",
       {"Xb", "", "", ""}, {1, 4}},
      {"BS after a wrap stays at the left column", TOP_LEFT, BOTTOM_RIGHT, TOP_LEFT, "abcdef\bX",
       {"abcdef", "X", "", ""}, {2, 4}},
      {"a cursor left of the window writes on into it", TOP_LEFT, BOTTOM_RIGHT, {1, 2},
       "abcdefghij", {"", "cdefgh", "ij", ""}, {3, 5}, {{2, 1, 'a'}, {2, 2, 'b'}}},
      {"a cursor right of the window writes one cell, then wraps", TOP_LEFT, BOTTOM_RIGHT,
       {10, 2}, "XY", {"", "", "Y", ""}, {3, 4}, {{2, 10, 'X'}}},
      {"a cursor above the window comes down into it", TOP_LEFT, BOTTOM_RIGHT, {5, 0}, "a\nb",
       {"   b", "", "", ""}, {1, 7}, {{0, 5, 'a'}}},
      {"a cursor below the window scrolls it and goes on in its bottom row", TOP_LEFT,
       BOTTOM_RIGHT, {4, 6}, "a\nb", {"", "", "", "  b"}, {4, 6}, {{6, 4, 'a'}}},
      {"a one-row window scrolls itself blank", {3, 2}, {8, 2}, {3, 2}, "abcdefgh", {"gh"},
       {2, 5}},
      {"a one-column window takes a character a row", {5, 1}, {5, 4}, {5, 1}, "abcde",
       {"c", "d", "e", ""}, {4, 5}},
      {"BS and CR in a one-column window", {5, 1}, {5, 4}, {5, 1}, "a\bb\rc",
       {"a", "b", "c", ""}, {4, 5}},
  };
  return cases;
}

// Built for a screen of ROWS by COLUMNS, so the cases must run on the default size of screen().
Cells expected_cells(const WindowCase& c) {
  Cells want;
  for (int r = 0; r < ROWS; ++r) {
    for (int col = 0; col < COLUMNS; ++col) {
      CharacterAttribute cell = background(r, col);
      if (inside(c.top_left, c.bottom_right, r, col)) {
        const std::string& row = c.window_rows[static_cast<size_t>(r - c.top_left.row)];
        const size_t i = static_cast<size_t>(col - c.top_left.column);
        // Columns past the end of the string are blanks in the text attribute: with "gh" in a
        // window from column 3, columns 3 and 4 hold the letters and 5 to 8 are blank.
        cell = {static_cast<uint8_t>(i < row.size() ? row[i] : ' '), TEXT_ATTRIBUTE};
      }
      // Checked after the window, so a listed cell replaces the background set above.
      for (const OutsideCell& o : c.written_outside) {
        if (o.row == r && o.column == col) cell = {static_cast<uint8_t>(o.character), TEXT_ATTRIBUTE};
      }
      want.push_back(cell);
    }
  }
  return want;
}

class WindowTable : public ::testing::TestWithParam<bool> {};

TEST_P(WindowTable, RowsCursorAndTheCellsOutside) {
  for (const WindowCase& c : window_cases()) {
    // EXPECT lets the remaining cases run after a mismatch, so the trace has to name the case that
    // failed.
    SCOPED_TRACE(c.name);
    WindowScreen s(screen(), c.top_left, c.bottom_right, c.start, GetParam());
    s.f.write(c.text);
    const Cells want = expected_cells(c);
    EXPECT_EQ(s.cells(), want) << differences(s.cells(), want, COLUMNS);
    EXPECT_EQ(at(s.f.pc.cursor()), c.cursor);
  }
}

INSTANTIATE_TEST_SUITE_P(DirectAndBios, WindowTable, ::testing::Values(true, false),
                         [](const auto& param) { return param.param ? "direct" : "bios"; });

// The output rules on a plain grid, for random windows and texts.
struct ScreenModel {
  int columns;
  Cells cells;
  ScreenPos top_left;
  ScreenPos bottom_right;
  // Screen coordinates, not relative to the window. The rules below count on the cursor starting
  // inside the window; starts outside it are covered by the table.
  int x;
  int y;
  uint32_t bells = 0;

  CharacterAttribute& cell(int row, int column) {
    return cells[static_cast<size_t>(row * columns + column)];
  }

  // Keeps the column, so LF alone goes straight down; the wrap in put() sets the column itself.
  void next_line() {
    if (y < bottom_right.row) {
      ++y;
      return;
    }
    // From the top down, so each row is copied before it is overwritten; the other way round would
    // spread the bottom row over the window. In a one-row window this loop does nothing and the
    // row is just blanked.
    for (int r = top_left.row; r < bottom_right.row; ++r) {
      for (int c = top_left.column; c <= bottom_right.column; ++c) cell(r, c) = cell(r + 1, c);
    }
    for (int c = top_left.column; c <= bottom_right.column; ++c) {
      cell(bottom_right.row, c) = {' ', TEXT_ATTRIBUTE};
    }
  }

  void put(uint8_t character) {
    switch (character) {
      case 0x07:
        ++bells;
        break;
      case 0x08:
        // Moves without erasing and never goes back to the row above.
        if (x != top_left.column) --x;
        break;
      case 0x0A:
        next_line();
        break;
      case 0x0D:
        x = top_left.column;
        break;
      // Other control codes, such as 09h, 00h and 1Bh, are stored as glyphs like any letter.
      default:
        cell(y, x) = {character, TEXT_ATTRIBUTE};
        // The character is stored before the line moves on, so one in the bottom-right corner
        // scrolls up with its row. With the right edge at 8, x becomes 9 and returns to the left
        // column.
        if (++x > bottom_right.column) {
          x = top_left.column;
          next_line();
        }
        break;
    }
  }
};

std::string random_text(std::mt19937& random, int width) {
  const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789 ";
  // Codes that act mixed with codes that must be stored; 08h stands twice and so comes up twice as
  // often.
  const uint8_t others[] = {0x07, 0x08, 0x08, 0x0A, 0x0D, 0x09, 0x00, 0x1B, 0x0E, 0xFF};
  std::string text;
  while (text.size() < 300) {
    // Of 100 picks, 10 give a code from `others`, 4 a CR LF, 3 a run of one character and 83 a
    // single character.
    const auto pick = random() % 100;
    if (pick < 10) {
      text += static_cast<char>(others[random() % sizeof others]);
    } else if (pick < 14) {
      text += "\r\n";
    } else if (pick < 17) {
      // A run has 0 to 2 * width + 1 characters: in a window 6 wide up to 13, enough to fill two
      // rows and start a third.
      text.append(random() % uint32_t(2 * width + 2), letters[random() % (sizeof letters - 1)]);
    } else {
      text += letters[random() % (sizeof letters - 1)];
    }
  }
  return text;
}

// Both ends can come up: 3 and 8 give a remainder from 0 to 5, so 3 to 8. `low` must not be above
// `high`.
uint8_t random_between(std::mt19937& random, int low, int high) {
  return static_cast<uint8_t>(low + static_cast<int>(random() % uint32_t(high - low + 1)));
}

// Any window, any text, the cursor starting anywhere in the window: both
// paths give the model's cells, cursor and bells.
TEST(WindowOutput, BothPathsFollowTheModelInRandomWindows) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Everything random in a run comes from this generator, so the seed in the trace is enough to
    // find the failing run.
    std::mt19937 random(seed);
    const uint8_t columns = random_between(random, 1, 16);
    const uint8_t rows = random_between(random, 1, 8);
    const uint8_t left = random_between(random, 0, columns - 1);
    // Drawn from `left` upwards, so the window is never empty but may be a single column; the rows
    // are drawn the same way.
    const uint8_t right = random_between(random, left, columns - 1);
    const uint8_t top = random_between(random, 0, rows - 1);
    const uint8_t bottom = random_between(random, top, rows - 1);
    const ScreenPos top_left{left, top};
    const ScreenPos bottom_right{right, bottom};
    const ScreenPos start{random_between(random, left, right), random_between(random, top, bottom)};
    const std::string text = random_text(random, right - left + 1);

    // Initialised in the order of the fields; `bells` is left at 0.
    ScreenModel model{columns, {}, top_left, bottom_right, start.column, start.row};
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        model.cells.push_back(inside(top_left, bottom_right, r, c)
                                  ? CharacterAttribute{' ', TEXT_ATTRIBUTE}
                                  : background(r, c));
      }
    }
    for (char c : text) model.put(static_cast<uint8_t>(c));

    for (bool direct : {true, false}) {
      SCOPED_TRACE(direct ? "direct" : "bios");
      WindowScreen s(screen(columns, rows), top_left, bottom_right, start, direct);
      s.f.write(text);
      EXPECT_EQ(s.cells(), model.cells) << differences(s.cells(), model.cells, columns);
      EXPECT_EQ(at(s.f.pc.cursor()), RowColumn(model.y, model.x));
      EXPECT_EQ(s.f.script.counters().bells, model.bells);
    }
  }
}

// A VideoBios over a simulated PC that logs the snow-avoiding steps: status
// reads with the bit they gave ('0', '1'), interrupts off ('C') and on
// ('I'), and a store of one cell ('S') or of several ('M') seen between two
// steps. The status bit follows its own script, so that each wait loops.
class RecordingVideo final : public VideoBios {
 public:
  // The first snapshot is taken here, so what is already on the screen is not logged as a store.
  explicit RecordingVideo(SimulatedPc& pc) : pc_(pc) { snapshot_ = video(); }

  // Also notes a store after the last step.
  const std::string& log() {
    note_stores();
    return log_;
  }

  void set_mode(uint8_t mode) override { pc_.set_mode(mode); }
  void set_cursor_position(ScreenPos position) override { pc_.set_cursor_position(position); }
  ScreenPos read_cursor_position() override { return pc_.read_cursor_position(); }
  void scroll_window_up(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left,
                        uint8_t bottom, uint8_t right) override {
    pc_.scroll_window_up(lines, attribute, top, left, bottom, right);
  }
  CharacterAttribute read_character_attribute() override { return pc_.read_character_attribute(); }
  void write_character_attribute(uint8_t character, uint8_t attribute, uint16_t count) override {
    pc_.write_character_attribute(character, attribute, count);
  }
  void teletype_output(uint8_t character) override { pc_.teletype_output(character); }
  VideoModeInfo read_video_mode() override { return pc_.read_video_mode(); }
  uint8_t read_font_information(uint8_t last_row) override {
    return pc_.read_font_information(last_row);
  }
  uint8_t* memory() override { return pc_.memory(); }
  void port_out(uint16_t port, uint8_t value) override { pc_.port_out(port, value); }
  uint8_t port_in(uint16_t port) override {
    const uint16_t index_port = pc_.view().word(BIOS_DATA_SEGMENT, BDA_CRTC_PORT);
    // Only the CRT status port is scripted and logged; other ports go to the simulated PC.
    if (port != index_port + CRTC_STATUS_OFFSET) return pc_.port_in(port);
    note_stores();
    // In the retrace twice, then drawing twice, and so on.
    const bool retrace = (status_reads_++ / 2) % 2 == 0;
    log_ += retrace ? '1' : '0';
    return retrace ? STATUS_RETRACE : 0;
  }
  void disable_interrupts() override {
    // Stores are noted before the step's own letter, so the log keeps the order in which things
    // happened.
    note_stores();
    log_ += 'C';
  }
  void enable_interrupts() override {
    note_stores();
    log_ += 'I';
  }
  uint8_t read_timer_tick_low() override { return pc_.read_timer_tick_low(); }

 private:
  std::string video() const {
    const uint8_t* cells = pc_.memory() + linear_address(pc_.video_segment(), 0);
    return std::string(reinterpret_cast<const char*>(cells), size_t{2} * pc_.columns() * pc_.rows());
  }

  void note_stores() {
    const std::string now = video();
    int changed = 0;
    // Compares two bytes at a time, character and attribute, so a cell counts once even if both
    // changed. A store that leaves a cell as it was is not seen, so logged text should differ from
    // what it covers.
    for (size_t i = 0; i < now.size(); i += 2) {
      if (now.compare(i, 2, snapshot_, i, 2) != 0) ++changed;
    }
    if (changed == 1) log_ += 'S';
    if (changed > 1) log_ += 'M';
    snapshot_ = now;
  }

  SimulatedPc& pc_;
  std::string snapshot_;
  std::string log_;
  uint32_t status_reads_ = 0;
};

// Each cell: the drawing seen (status 0) with interrupts on, then interrupts
// off, the retrace seen (status 1), the one store, interrupts on again.
TEST(WindowOutput, SnowAvoidingStoresOneCellInsideEachRetrace) {
  MachineConfig config;
  config.display = DisplayType::NONE;
  ConsoleFixture f(config);
  f.start_cleared();
  ASSERT_EQ(f.console.state.avoid_snow, 1);
  RecordingVideo recorder(f.pc);
  // Put in after the start, so the log begins with the write below.
  f.console.video = &recorder;

  f.write("snow\r\nfree");

  const std::string& log = recorder.log();
  // The whole log must match, so an 'M' or a store outside the retrace fails. The scripted bits
  // make the first cell "110C01SI" and the next "10C01SI". Eight repeats stand for the eight
  // letters; CR and LF must add nothing.
  EXPECT_TRUE(std::regex_match(log, std::regex("(1*0C0*1SI){8}"))) << log;
  EXPECT_EQ(f.row(0), "snow");
  EXPECT_EQ(f.row(1), "free");
}

}  // namespace
