#include "posix/terminal_capabilities_found.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "posix_system/terminfo.h"

namespace {

// The entries of the terminal database for four terminals, as the renderer
// gets them. Skipped where the build has no terminfo library or the machine
// no database.
TEST(TerminalCapabilitiesFound, FromTheDatabase) {
  if (!terminfo_load("vt100", -1)) GTEST_SKIP() << "no terminal database here";
  TerminalCapabilities xterm;
  ASSERT_TRUE(find_terminal_capabilities("xterm-256color", -1, xterm));
  EXPECT_TRUE(xterm.ansi_moves);
  EXPECT_TRUE(xterm.column_address);
  EXPECT_EQ(xterm.colours, 16);
  EXPECT_TRUE(xterm.autowrap_switch);
  EXPECT_TRUE(xterm.cursor_visibility);
  EXPECT_EQ(xterm.erase_line.view(), "\x1b[K");

  // The VT100's padding is left out; it has no colours, and no column move.
  TerminalCapabilities vt100;
  ASSERT_TRUE(find_terminal_capabilities("vt100", -1, vt100));
  EXPECT_TRUE(vt100.ansi_moves);
  EXPECT_FALSE(vt100.column_address);
  EXPECT_EQ(vt100.colours, 0);
  EXPECT_TRUE(vt100.autowrap_switch);
  EXPECT_FALSE(vt100.last_cell_scrolls);
  EXPECT_EQ(vt100.erase_below.view(), "\x1b[J");

  TerminalCapabilities vt52;
  ASSERT_TRUE(find_terminal_capabilities("vt52", -1, vt52));
  EXPECT_FALSE(vt52.ansi_moves);
  EXPECT_EQ(vt52.cursor_address.view(), "\x1bY%p1%' '%+%c%p2%' '%+%c");
  EXPECT_EQ(vt52.erase_line.view(), "\x1b" "K");
  EXPECT_EQ(vt52.erase_below.view(), "\x1bJ");
  EXPECT_EQ(vt52.colours, 0);
  EXPECT_FALSE(vt52.autowrap_switch);
  EXPECT_FALSE(vt52.cursor_visibility);
}

// No cursor address: the transcript. An unknown terminal, or none named:
// the ANSI set.
TEST(TerminalCapabilitiesFound, WhichTerminalsGetTheTranscript) {
  TerminalCapabilities caps;
  EXPECT_FALSE(find_terminal_capabilities("dumb", -1, caps));
  EXPECT_TRUE(find_terminal_capabilities("no-such-terminal-42", -1, caps));
  EXPECT_TRUE(caps.ansi_moves);
  EXPECT_EQ(caps.colours, 16);
  EXPECT_TRUE(find_terminal_capabilities(nullptr, -1, caps));
  EXPECT_TRUE(find_terminal_capabilities("", -1, caps));
}

// An entry that erases but has no cursor address, compiled into a database
// of the test's own (TERMINFO): the transcript too.
TEST(TerminalCapabilitiesFound, EntryWithoutCursorAddressGetsTheTranscript) {
  if (!terminfo_load("vt100", -1)) GTEST_SKIP() << "no terminal database here";
  if (std::system("tic -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "no tic here";
  char dir[] = "/tmp/normals-terminfo-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string source = std::string(dir) + "/nocup.src";
  FILE* f = std::fopen(source.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("nocup|a terminal that cannot address the cursor,\n"
             "\tam, cols#80, el=\\E[K, ed=\\E[J, cr=\\r,\n", f);
  std::fclose(f);
  ASSERT_EQ(std::system(("tic -o " + std::string(dir) + " " + source).c_str()), 0);
  setenv("TERMINFO", dir, 1);
  TerminalCapabilities caps;
  EXPECT_FALSE(find_terminal_capabilities("nocup", -1, caps));
  unsetenv("TERMINFO");
  EXPECT_EQ(std::system(("rm -rf " + std::string(dir)).c_str()), 0);
}

}  // namespace
