#include "terminal/terminal_capabilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/renderer.h"

namespace {

std::string expand(std::string_view form, int p1, int p2) {
  char out[CAPABILITY_MAX_BYTES];
  const int n = expand_capability(form, p1, p2, out, sizeof out);
  return n < 0 ? "<none>" : std::string(out, static_cast<size_t>(n));
}

// The forms of the database's entries, and what this expander refuses.
TEST(TerminalCapabilities, ExpandsTheDatabasesForms) {
  const struct {
    const char* form;
    int p1, p2;
    const char* expected;
  } cases[] = {
      {"\\E[%i%p1%d;%p2%dH", 4, 9, "\\E[5;10H"},          // ANSI (the escape left as text)
      {"\x1bY%p1%' '%+%c%p2%' '%+%c", 4, 9, "\x1bY$)"},  // VT52: row and column + 32
      {"\x1b=%p1%{32}%+%c%p2%{32}%+%c", 0, 0, "\x1b=  "},
      {"\x1b[%i%p1%03d;%p2%2dH", 0, 0, "\x1b[001; 1H"},
      {"%p2%p1%-%d %p1%p2%*%d %p2%p1%/%d %p2%p1%m%d %%", 3, 10, "7 30 3 1 %"},
      {"\x1b[%?%p1%{8}%<%t3%p1%d%;m", 1, 0, "<none>"},  // conditions
      {"%p3%d", 0, 0, "<none>"},
      {"%d", 0, 0, "<none>"},  // nothing to take
      {"%p1%{0}%/%d", 5, 0, "<none>"},
  };
  for (const auto& c : cases) EXPECT_EQ(expand(c.form, c.p1, c.p2), c.expected) << c.form;
  char small[4];
  EXPECT_EQ(expand_capability("\x1b[%p1%dH", 1000, 0, small, sizeof small), -1);
}

// A screen with a coloured word drawn from the start, on terminals of other
// capabilities: the renderer's bytes, whole.
std::string start_and_draw(const TerminalCapabilities& caps) {
  std::vector<uint8_t> video(2 * 4 * 2);
  for (size_t i = 0; i < video.size(); i += 2) {
    video[i] = 0x20;
    video[i + 1] = 0x07;
  }
  // "hi" at the end of the last row, bright yellow on blue.
  video[2 * 6] = 'h';
  video[2 * 6 + 1] = 0x1E;
  video[2 * 7] = 'i';
  video[2 * 7 + 1] = 0x1E;
  ScreenView screen;
  screen.cells = video.data();
  screen.columns = 4;
  screen.rows = 2;
  screen.cursor_row = 0;
  screen.cursor_column = 1;
  Renderer r = make_renderer(UTF8_GLYPHS, caps);
  std::vector<char> out(renderer_output_capacity(4, 2, caps));
  std::string sent;
  RenderResult start = renderer_start(r, out);
  EXPECT_EQ(start.status, RenderStatus::OK);
  sent.append(out.data(), start.length);
  RenderResult present = renderer_present(r, screen, TerminalSize{4, 2}, out);
  EXPECT_EQ(present.status, RenderStatus::OK);
  sent.append(out.data(), present.length);
  return sent;
}

TEST(TerminalCapabilities, RendererWritesTheTerminalsOwnSequences) {
  TerminalCapabilities vt52;
  vt52.ansi_moves = false;
  vt52.column_address = false;
  set_capability(vt52.cursor_address, "\x1bY%p1%' '%+%c%p2%' '%+%c");
  set_capability(vt52.erase_line, "\x1bK");
  set_capability(vt52.erase_below, "\x1bJ");
  vt52.colours = 0;
  vt52.autowrap_switch = false;
  vt52.cursor_visibility = false;

  TerminalCapabilities vt100 = ansi_capabilities();
  vt100.column_address = false;
  vt100.colours = 0;
  vt100.cursor_visibility = false;

  TerminalCapabilities eight = ansi_capabilities();
  eight.colours = 8;

  TerminalCapabilities scrolls = vt52;
  scrolls.last_cell_scrolls = true;

  const struct {
    const char* name;
    TerminalCapabilities caps;
    const char* sent;
    const char* restore;
  } cases[] = {
      // Home and clear; "hi" at row 1, column 2, with no colours, and no
      // autowrap to switch off; the cursor back by its address; the
      // restore has nothing to send.
      {"vt52", vt52, "\x1bY  \x1bJ\x1bY!\"hi\x1bY !", ""},
      {"vt100", vt100, "\x1b[H\x1b[J\x1b[2;3Hh\x1b[?7li\x1b[1;2H\x1b[?7h", "\x1b[?7h"},
      // Bright yellow is yellow where there are 8 colours.
      {"8 colours", eight, "\x1b[m\x1b[H\x1b[J\x1b[2;3H\x1b[33;44mh\x1b[?7li\x1b[1;2H\x1b[?7h",
       "\x1b[m\x1b[?7h\x1b[?25h"},
      {"ANSI", ansi_capabilities(),
       "\x1b[m\x1b[H\x1b[J\x1b[2;3H\x1b[93;44mh\x1b[?7li\x1b[1;2H\x1b[?7h",
       "\x1b[m\x1b[?7h\x1b[?25h"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(start_and_draw(c.caps), c.sent) << c.name;
    EXPECT_EQ(terminal_restore_sequence(c.caps), c.restore) << c.name;
  }
  // The bottom right cell of a terminal that would scroll is never written.
  EXPECT_EQ(start_and_draw(scrolls), "\x1bY  \x1bJ\x1bY!\"h\x1bY !");
}

}  // namespace
