#pragma once
// Checks of a program's terminal, shared by the end-to-end and fault tests.
#include <gtest/gtest.h>

#include <string>

#include "e2e_process/e2e_process.h"

// The terminal model's screen, cursor and faults, for a failure message.
inline std::string screen_dump(const VtScreen& s) {
  std::string text;
  for (int r = 0; r < s.rows; ++r) text += s.row_trimmed(r) + "\n";
  text += "cursor " + std::to_string(s.cursor_row) + "," + std::to_string(s.cursor_column);
  for (const std::string& f : s.faults) text += "\nfault: " + f;
  return text;
}

// The terminal as the program found it: modes, autowrap, a visible cursor.
inline void expect_terminal_restored(const PtyProgram& p) {
  EXPECT_TRUE(same_modes(current_modes(p), p.modes_before)) << "terminal modes changed";
  EXPECT_TRUE(p.screen.autowrap) << "autowrap left off";
  EXPECT_TRUE(p.screen.cursor_visible) << "cursor left hidden";
}
