#include "terminal/renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "host_testing/vt_screen.h"
#include "hosting/cp437.h"
#include "ten_lines/ten_lines.h"
#include "terminal/sgr.h"

namespace {

// The SGR colours the terminal should show for a PC attribute, written out
// colour by colour (PC order: black, blue, green, cyan, red, magenta, brown,
// light grey) so that the bit swap is checked against a table.
struct Colours {
  uint8_t foreground;
  uint8_t background;
};

Colours expected_colours(uint8_t attribute) {
  static const uint8_t ANSI_OF_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  if ((attribute & 0x7F) == 0x07) return {39, 49};
  const uint8_t fg = attribute & 0x0F;
  return {static_cast<uint8_t>((fg >= 8 ? 90 : 30) + ANSI_OF_PC[fg & 7]),
          static_cast<uint8_t>(40 + ANSI_OF_PC[(attribute >> 4) & 7])};
}

// A simulated text screen, a renderer drawing it, and a terminal model
// reading what the renderer sends.
struct RenderFixture {
  uint16_t columns;
  uint16_t rows;
  std::vector<uint8_t> video;
  ScreenView screen;
  TerminalSize terminal;
  Renderer renderer = make_renderer();
  std::vector<char> buffer;
  VtScreen vt;
  size_t bytes_sent = 0;

  RenderFixture(uint16_t columns_ = 80, uint16_t rows_ = 25)
      : RenderFixture(columns_, rows_, TerminalSize{columns_, rows_}) {}

  RenderFixture(uint16_t columns_, uint16_t rows_, TerminalSize terminal_)
      : columns(columns_),
        rows(rows_),
        video(2u * columns_ * rows_),
        terminal(terminal_),
        buffer(renderer_output_capacity(columns_, rows_)),
        vt(terminal_.columns, terminal_.rows) {
    for (size_t i = 0; i < video.size(); i += 2) {
      video[i] = 0x20;
      video[i + 1] = 0x07;
    }
    screen.cells = video.data();
    screen.columns = columns;
    screen.rows = rows;
    send(renderer_start(renderer, buffer));
  }

  void put(uint16_t row, uint16_t column, uint8_t character, uint8_t attribute = 0x07) {
    const size_t at = 2u * (size_t{row} * columns + column);
    video[at] = character;
    video[at + 1] = attribute;
  }

  void text(uint16_t row, uint16_t column, std::string_view s, uint8_t attribute = 0x07) {
    for (char c : s) put(row, column++, static_cast<uint8_t>(c), attribute);
  }

  void cursor(uint8_t row, uint8_t column) {
    screen.cursor_row = row;
    screen.cursor_column = column;
  }

  std::string send(RenderResult r) {
    EXPECT_EQ(r.status, RenderStatus::OK);
    std::string bytes(buffer.data(), r.length);
    vt.feed(bytes);
    bytes_sent += bytes.size();
    return bytes;
  }

  std::string present_now() { return send(renderer_present(renderer, screen, terminal, buffer)); }
  std::string finish_now() { return send(renderer_finish(renderer, screen, terminal, buffer)); }

  // The terminal shows the view's cells (glyphs and colours), the view holds
  // the BIOS cursor and the cursor stands on it, autowrap is on between
  // presents, and nothing unexpected arrived.
  void expect_terminal_matches(const std::string& context = "") const {
    ASSERT_TRUE(vt.faults.empty()) << context << ": " << vt.faults.front();
    EXPECT_TRUE(vt.autowrap) << context << ": autowrap left off";
    const int visible_rows = std::min<int>(rows, terminal.rows);
    const int visible_columns = std::min<int>(columns, terminal.columns);
    const int cursor_row = std::min<int>(screen.cursor_row, rows - 1);
    const int cursor_column = std::min<int>(screen.cursor_column, columns - 1);
    const int top = renderer.top;
    const int left = renderer.left;
    EXPECT_LE(top + visible_rows, int(rows)) << context;
    EXPECT_LE(left + visible_columns, int(columns)) << context;
    int mismatches = 0;
    for (int r = 0; r < visible_rows; ++r) {
      for (int c = 0; c < visible_columns; ++c) {
        const size_t at = 2u * (size_t(r + top) * columns + size_t(c + left));
        const uint8_t ch = video[at];
        const uint8_t attribute = video[at + 1];
        const Colours colours = expected_colours(attribute);
        const VtCell want{cp437_code_point(ch), colours.foreground, colours.background};
        const VtCell& got = vt.cell(r, c);
        // A blank's foreground does not show.
        const bool same = got.glyph == want.glyph && got.background == want.background &&
                          (got.foreground == want.foreground || want.glyph == U' ');
        if (!same && ++mismatches <= 3) {
          ADD_FAILURE() << context << ": cell " << r << "," << c << " code " << int(ch)
                        << " attribute " << int(attribute) << ": glyph "
                        << uint32_t(got.glyph) << " fg " << int(got.foreground) << " bg "
                        << int(got.background) << ", want glyph " << uint32_t(want.glyph)
                        << " fg " << int(want.foreground) << " bg " << int(want.background);
        }
      }
    }
    EXPECT_EQ(vt.cursor_row, cursor_row - top) << context;
    EXPECT_EQ(vt.cursor_column, cursor_column - left) << context;
  }
};

int count_sgr(std::string_view bytes) {
  int count = 0;
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != '\x1b' || bytes[i + 1] != '[') continue;
    size_t j = i + 2;
    while (j < bytes.size() && (bytes[j] < 0x40 || bytes[j] > 0x7E)) ++j;
    if (j < bytes.size() && bytes[j] == 'm') ++count;
  }
  return count;
}

TEST(Renderer, StartClearsAndHomesAndLeavesAutowrapOn) {
  RenderFixture f;
  f.vt.feed("\x1b[4;4Hshell text");
  f.vt.faults.clear();
  f.send(renderer_start(f.renderer, f.buffer));
  EXPECT_TRUE(f.vt.autowrap);
  EXPECT_EQ(f.vt.cursor_row, 0);
  EXPECT_EQ(f.vt.cursor_column, 0);
  EXPECT_EQ(f.vt.row_trimmed(3), "");
  EXPECT_EQ(f.bytes_sent, 18u);  // two starts
  // The start state is a blank screen: the first present has nothing to do.
  EXPECT_EQ(f.present_now(), "");
  f.expect_terminal_matches();
}

TEST(Renderer, UnchangedPresentWritesNothing) {
  RenderFixture f;
  f.text(3, 5, "hello", 0x1E);
  f.cursor(7, 2);
  EXPECT_NE(f.present_now(), "");
  EXPECT_EQ(f.present_now(), "");
  // Writing the same contents again changes nothing either.
  f.text(3, 5, "hello", 0x1E);
  EXPECT_EQ(f.present_now(), "");
  // Cells that look the same as what is shown: 00h shows as a blank, and
  // the blink bit changes no colour.
  f.put(0, 0, 0x00, 0x07);
  f.put(0, 1, 0x20, 0x87);
  f.put(3, 6, 'e', 0x9E);
  EXPECT_EQ(f.present_now(), "");
  f.expect_terminal_matches();
}

// The exact bytes of small changes: only the changed cells, reached by the
// cheapest move, and the cursor put back.
TEST(Renderer, SendsOnlyChangedSpansByTheCheapestMove) {
  struct Step {
    const char* name;
    uint16_t row, column;
    const char* text;
    uint8_t cursor_row, cursor_column;
    std::string bytes;
  };
  const Step steps[] = {
      {"one cell away from home", 5, 10, "x", 0, 0, "\x1b[6;11Hx\x1b[H"},
      {"text, cursor just behind it", 0, 0, "ab", 0, 2, "ab"},
      {"next row's start: CR LF", 0, 0, "", 1, 0, "\r\n"},
      {"back to column 0 by CR", 1, 0, "a", 1, 0, "a\r"},
      // Rewriting "a " is cheaper than ESC [ 2 C.
      {"a short gap is rewritten", 1, 2, "c", 1, 1, "a c\b\b"},
      {"down a column", 1, 1, "", 4, 1, "\x1b[3B"},
      {"up to home", 0, 0, "", 0, 0, "\x1b[H"},
      {"column 0 three rows down: CR LF LF LF", 0, 0, "", 3, 0, "\n\n\n"},
  };
  RenderFixture f;
  for (const Step& s : steps) {
    f.text(s.row, s.column, s.text);
    f.cursor(s.cursor_row, s.cursor_column);
    EXPECT_EQ(f.present_now(), s.bytes) << s.name;
    f.expect_terminal_matches(s.name);
  }
}

TEST(Renderer, FarApartSpansInOneRowAreJoinedByAMove) {
  RenderFixture f;
  f.text(2, 3, "ab");
  f.text(2, 40, "cd");
  f.cursor(2, 42);
  EXPECT_EQ(f.present_now(), "\x1b[3;4Hab\x1b[35C" "cd");
  f.expect_terminal_matches();
}

// PC attributes are blue-green-red, ANSI red-green-blue; bright is 90-97,
// never bold; 07h is the default colours; bit 7 does not change colours.
TEST(Renderer, AttributesBecomeAnsiColours) {
  const uint8_t attributes[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x08, 0x09, 0x0C, 0x0E,
                                0x0F, 0x10, 0x17, 0x1E, 0x40, 0x4F, 0x70, 0x87, 0x9F, 0xF0};
  for (uint8_t a : attributes) {
    RenderFixture f;
    f.text(0, 0, "X", a);
    f.present_now();
    f.expect_terminal_matches("attribute " + std::to_string(a));
    EXPECT_EQ(f.vt.cell(0, 0).foreground, expected_colours(a).foreground) << int(a);
    EXPECT_EQ(f.vt.cell(0, 0).background, expected_colours(a).background) << int(a);
  }
  EXPECT_EQ(expected_colours(0x1E).foreground, 93);  // yellow
  EXPECT_EQ(expected_colours(0x1E).background, 44);  // on blue
}

TEST(Sgr, TransitionsSetOnlyWhatChanges) {
  struct Case {
    uint8_t from, to;
    std::string_view bytes;
  };
  const Case cases[] = {
      {0x07, 0x07, ""},
      {0x07, 0x87, ""},                  // blink bit ignored
      {0x07, 0x1E, "\x1b[93;44m"},       // from the defaults: both
      {0x1E, 0x07, "\x1b[m"},            // back to the defaults
      {0x1E, 0x1F, "\x1b[97m"},          // foreground only
      {0x1E, 0x2E, "\x1b[42m"},          // background only
      {0x1E, 0x71, "\x1b[34;47m"},       // both
      {0x0F, 0x07, "\x1b[m"},
      {0x70, 0x00, "\x1b[40m"},          // black stays black
      {0x70, 0x0F, "\x1b[97;40m"},
      {0x17, 0x07, "\x1b[m"},            // grey on blue is not the default
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sgr_transition(c.from, c.to).view(), c.bytes) << int(c.from) << " -> " << int(c.to);
  }
}

TEST(Renderer, ColourCodesOnlyWhereTheAttributeChanges) {
  RenderFixture f;
  f.text(0, 0, "same colour", 0x1E);
  EXPECT_EQ(count_sgr(f.present_now()), 1);
  f.text(1, 0, "ab", 0x1E);   // still in force from the last present
  f.text(1, 2, "cd", 0x4F);
  f.text(1, 4, "ef", 0x4F);
  f.text(1, 6, "gh", 0x07);
  EXPECT_EQ(count_sgr(f.present_now()), 2);
  f.expect_terminal_matches();
}

// After a glyph lands in the terminal's last column the cursor is placed
// absolutely, never by CR, LF or a relative move; autowrap is off just
// around that glyph's present and on again at its end.
TEST(Renderer, LastColumnWriteIsFollowedByAnAbsoluteMove) {
  RenderFixture f;
  f.text(3, 77, "xyz");
  f.cursor(4, 0);
  EXPECT_EQ(f.present_now(), "\x1b[4;78Hxy\x1b[?7lz\x1b[5H\x1b[?7h");
  f.expect_terminal_matches();
  // Also when more cells follow further down.
  f.put(5, 79, 'a');
  f.put(6, 0, 'b');
  f.cursor(6, 1);
  EXPECT_EQ(f.present_now(), "\x1b[6;80H\x1b[?7la\x1b[7Hb\x1b[?7h");
  f.expect_terminal_matches();
  // A present that stays off the last column leaves autowrap alone.
  f.put(6, 1, 'c');
  f.cursor(6, 2);
  EXPECT_EQ(f.present_now(), "c");
}

TEST(Renderer, LastColumnOfASmallerTerminalCountsAsItsLastColumn) {
  RenderFixture f(80, 25, TerminalSize{40, 25});
  f.text(0, 30, "0123456789ABCDEF");
  f.cursor(1, 0);
  const std::string bytes = f.present_now();
  EXPECT_EQ(bytes, "\x1b[30C012345678\x1b[?7l9\x1b[2H\x1b[?7h");
  f.expect_terminal_matches();
}

// A terminal smaller than the screen shows the part that holds the cursor,
// moved no more than that needs; the cursor beyond the screen counts as at
// its edge.
TEST(Renderer, SmallerTerminalShowsThePartThatHoldsTheCursor) {
  struct Step {
    const char* name;
    uint8_t cursor_row, cursor_column;
    uint16_t top, left;
  };
  const Step steps[] = {
      {"cursor inside the first view", 5, 10, 0, 0},
      {"below it: the cursor on the bottom row", 12, 10, 3, 0},
      {"further down", 20, 10, 11, 0},
      {"back up inside: no move", 14, 10, 11, 0},
      {"above it: the cursor on the top row", 2, 10, 2, 0},
      {"right of it: the cursor in the last column", 2, 45, 2, 16},
      {"left again", 2, 3, 2, 3},
      {"beyond the screen: its corner", 200, 200, 15, 50},
  };
  RenderFixture f(80, 25, TerminalSize{30, 10});
  for (uint16_t r = 0; r < 25; ++r) {
    f.text(r, 0, "row " + std::to_string(r) + " ........................................ end", 0x1F);
  }
  for (const Step& s : steps) {
    f.cursor(s.cursor_row, s.cursor_column);
    f.present_now();
    EXPECT_EQ(f.renderer.top, s.top) << s.name;
    EXPECT_EQ(f.renderer.left, s.left) << s.name;
    f.expect_terminal_matches(s.name);
    EXPECT_EQ(f.vt.scrolls, 0) << s.name;
    EXPECT_EQ(f.present_now(), "") << s.name;
  }
}

// One row: the row with the cursor, as it moves down and scrolls.
TEST(Renderer, OneRowTerminalShowsTheCursorRow) {
  RenderFixture f(80, 25, TerminalSize{80, 1});
  for (uint8_t row = 0; row < 12; ++row) {
    f.text(row, 0, "line " + std::to_string(row));
    f.cursor(row, 7);
    f.present_now();
    EXPECT_EQ(f.vt.row_trimmed(0), "line " + std::to_string(row));
    f.expect_terminal_matches("row " + std::to_string(row));
  }
}

// A new size repaints every cell the view shows without clearing, so
// nothing flashes blank; what the terminal shows beyond the screen is
// erased; and the rows that were cut off come back.
TEST(Renderer, ResizeRepaintsTheViewWithoutAClear) {
  RenderFixture f;
  f.text(0, 0, "first row");
  f.text(24, 70, "bottom row");
  f.cursor(10, 0);
  f.present_now();
  f.terminal = TerminalSize{50, 12};
  f.vt.resize(50, 12);
  std::string bytes = f.present_now();
  EXPECT_EQ(bytes.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(bytes.find("\x1b[J"), std::string::npos);
  f.expect_terminal_matches("smaller");
  f.terminal = TerminalSize{100, 30};
  f.vt.resize(100, 30);
  f.vt.feed("\x1b[26;1Hhistory below\x1b[1;90Hand right");  // a terminal that brings back old lines
  bytes = f.present_now();
  EXPECT_EQ(bytes.find("\x1b[2J"), std::string::npos);
  f.expect_terminal_matches("larger");
  EXPECT_EQ(f.vt.row_trimmed(24), std::string(70, ' ') + "bottom row");
  for (int r = 0; r < 30; ++r) {
    EXPECT_EQ(f.vt.row_text(r).substr(80), std::string(20, ' ')) << "row " << r;
    if (r >= 25) {
      EXPECT_EQ(f.vt.row_trimmed(r), "") << "row " << r;
    }
  }
  // The same size again sends nothing.
  EXPECT_EQ(f.present_now(), "");
}

// After a stop and resume the terminal may show anything: a full redraw
// paints every cell over it.
TEST(Renderer, FullRedrawRepaintsOverWhateverTheTerminalShows) {
  RenderFixture f;
  f.text(0, 0, "  78.75", 0x07);
  f.text(1, 0, "colour", 0x2F);
  f.cursor(2, 0);
  f.present_now();
  f.vt.feed("$ fg\r\nshell noise\r\n\x1b[44m");  // what the shell left there
  renderer_request_full_redraw(f.renderer);
  f.present_now();
  f.expect_terminal_matches();
  EXPECT_EQ(f.present_now(), "");
}

TEST(Renderer, FinishRestoresTheColoursAndLeavesTheCursorAtTheBiosCursor) {
  RenderFixture f;
  f.text(0, 0, "last words", 0x4E);
  f.cursor(1, 0);
  const std::string bytes = f.finish_now();
  EXPECT_TRUE(bytes.ends_with("\x1b[m"));
  f.expect_terminal_matches();
  EXPECT_TRUE(f.vt.autowrap);
  EXPECT_TRUE(f.vt.cursor_visible);
  EXPECT_EQ(f.vt.foreground, 39);
  EXPECT_EQ(f.vt.background, 49);
  // Whatever comes after a finish repaints all.
  f.vt.feed("other text");
  f.present_now();
  f.expect_terminal_matches();
}

TEST(Renderer, AllCodesAreDrawnAsGlyphs) {
  RenderFixture f(32, 8);
  for (int code = 0; code < 256; ++code) {
    f.put(static_cast<uint16_t>(code / 32), static_cast<uint16_t>(code % 32),
          static_cast<uint8_t>(code), static_cast<uint8_t>(code));
  }
  f.cursor(7, 31);
  f.present_now();
  f.expect_terminal_matches();
}

TEST(Renderer, TooSmallABufferWritesNothing) {
  RenderFixture f;
  f.text(0, 0, "abc");
  std::vector<char> small(100);
  const RenderResult r = renderer_present(f.renderer, f.screen, f.terminal, small);
  EXPECT_EQ(r.status, RenderStatus::BUFFER_TOO_SMALL);
  EXPECT_EQ(r.length, 0u);
  // Nothing was lost: the next present with room draws it.
  f.present_now();
  f.expect_terminal_matches();
}

TEST(Renderer, EmptyTerminalDrawsNoCell) {
  RenderFixture f(80, 25, TerminalSize{0, 0});
  f.text(0, 0, "abc");
  f.cursor(3, 3);
  EXPECT_EQ(f.present_now(), "");
}

// The costliest screen there is: every cell changes and every neighbour
// has other colours, after a full redraw. It must fit the stated capacity.
TEST(Renderer, WorstCaseFitsTheCapacity) {
  RenderFixture f(255, 255);
  for (uint16_t r = 0; r < 255; ++r) {
    for (uint16_t c = 0; c < 255; ++c) {
      f.put(r, c, 0xDB, (r + c) % 2 ? 0x9F : 0x70);
    }
  }
  f.cursor(254, 254);
  renderer_request_full_redraw(f.renderer);
  f.present_now();
  f.expect_terminal_matches();
  // Every other cell changed, across the whole screen.
  for (uint16_t r = 0; r < 255; ++r) {
    for (uint16_t c = static_cast<uint16_t>(r % 2); c < 255; c = static_cast<uint16_t>(c + 2)) {
      f.put(r, c, 0xB0, 0x4E);
    }
  }
  f.cursor(0, 0);
  f.present_now();
  f.expect_terminal_matches();
}

// The program's normal run: start, clear, ten rows of six characters, one
// present per line, the cursor below them, then the end. The least that can
// draw it is 86 bytes; the goal is at most 95.
TEST(Renderer, NormalRunStaysWithinItsByteBudget) {
  const char* const* lines = TEN_LINES;
  RenderFixture f;
  EXPECT_EQ(f.present_now(), "");  // after the program's own clear
  for (uint8_t row = 0; row < 10; ++row) {
    f.text(row, 0, lines[row]);
    f.cursor(static_cast<uint8_t>(row + 1), 0);
    f.present_now();
  }
  EXPECT_EQ(f.present_now(), "");  // before the key wait
  f.finish_now();
  f.expect_terminal_matches();
  for (int row = 0; row < 10; ++row) EXPECT_EQ(f.vt.row_trimmed(row), lines[row]);
  std::printf("normal run: %zu bytes\n", f.bytes_sent);
  ::testing::Test::RecordProperty("normal_run_bytes", static_cast<int>(f.bytes_sent));
  EXPECT_LE(f.bytes_sent, 95u);
}

// Random screens and random sequences of changes, some on smaller or
// resized terminals, some with a terminal that adds CR to LF: the terminal
// model rebuilt from the output always equals the screen's glyphs and
// colours, no cell byte ever reaches it as a control code, and a second
// present sends nothing.
TEST(Renderer, RandomPresentsRebuildTheScreen) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    std::mt19937 rng(seed);
    const auto columns = static_cast<uint16_t>(1 + rng() % 100);
    const auto rows = static_cast<uint16_t>(1 + rng() % 30);
    TerminalSize terminal{columns, rows};
    if (seed % 3 == 0) terminal = TerminalSize{static_cast<uint16_t>(1 + rng() % 120),
                                               static_cast<uint16_t>(1 + rng() % 40)};
    RenderFixture f(columns, rows, terminal);
    f.vt.lf_returns = seed % 2 == 0;
    const std::string context = "seed " + std::to_string(seed);
    for (int step = 0; step < 30; ++step) {
      // A few random cells, a run of text, or a whole new screen.
      const auto kind = static_cast<uint32_t>(rng() % 10);
      const int changes = kind == 0 ? columns * rows : kind < 4 ? 1 + int(rng() % 5) : 1;
      for (int i = 0; i < changes; ++i) {
        const auto r = static_cast<uint16_t>(rng() % rows);
        const auto c = static_cast<uint16_t>(rng() % columns);
        const auto attribute = static_cast<uint8_t>(rng() % 4 == 0 ? rng() : 0x07);
        const auto length = kind >= 4 ? std::min<uint32_t>(static_cast<uint32_t>(rng() % 12), columns - c) : 1u;
        for (uint32_t k = 0; k < length; ++k) {
          f.put(r, static_cast<uint16_t>(c + k), static_cast<uint8_t>(rng()), attribute);
        }
      }
      f.cursor(static_cast<uint8_t>(rng() % rows), static_cast<uint8_t>(rng() % columns));
      if (rng() % 15 == 0) {
        f.terminal = TerminalSize{static_cast<uint16_t>(1 + rng() % 120),
                                  static_cast<uint16_t>(1 + rng() % 40)};
        f.vt.resize(f.terminal.columns, f.terminal.rows);
      }
      if (rng() % 20 == 0) renderer_request_full_redraw(f.renderer);
      f.present_now();
      f.expect_terminal_matches(context + " step " + std::to_string(step));
      ASSERT_TRUE(f.vt.faults.empty()) << context;
      EXPECT_EQ(f.present_now(), "") << context;
    }
  }
}

}  // namespace
