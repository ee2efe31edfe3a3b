/*
 * Builds text from the characters of the screen's cells, leaving attributes out.
 */
#include "sim_testing/screen_text.h"

std::string row_text(const SimulatedPc& pc, int row) {
  std::string text;
  for (int c = 0; c < pc.columns(); ++c) text.push_back(static_cast<char>(pc.cell(row, c).character));
  return text;
}

std::string screen_text(const SimulatedPc& pc) {
  std::string text;
  for (int r = 0; r < pc.rows(); ++r) {
    std::string row = row_text(pc, r);
    // For a blank row npos + 1 wraps to 0, erasing it all.
    row.erase(row.find_last_not_of(' ') + 1);
    if (r > 0) text.push_back('\n');
    text += row;
  }
  return text;
}
