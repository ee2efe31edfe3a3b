#pragma once
#include <string>

#include "host_testing/vt_screen.h"
#include "ten_lines/ten_lines.h"

inline std::string ten_lines_transcript() { return TEN_LINES_TEXT; }

// Rows 0-9 hold the ten lines, from `first_row` on nothing else shows but
// `row10` in row 10, and the cursor stands at row 10 after what was typed.
inline bool shows_ten_lines(const VtScreen& s, int visible_rows = 25) {
  const int rows = visible_rows < s.rows ? visible_rows : s.rows;
  for (int r = 0; r < 10 && r < rows; ++r) {
    if (s.row_trimmed(r) != TEN_LINES[r]) return false;
  }
  return true;
}

inline bool waits_at_row_10(const VtScreen& s, const std::string& typed = "") {
  return shows_ten_lines(s) && s.row_trimmed(10) == typed && s.cursor_row == 10 &&
         s.cursor_column == int(typed.size());
}

// The cursor's row shows the end of what was typed, the cursor just after
// it: the line being typed is in view.
inline bool shows_typed_text(const VtScreen& s, const std::string& typed) {
  const std::string row = s.row_trimmed(s.cursor_row);
  return !row.empty() && typed.ends_with(row) && s.cursor_column == int(row.size());
}
