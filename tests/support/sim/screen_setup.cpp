/*
 * Stores start text in video memory, two bytes a cell: character, then attribute.
 */
#include "sim_testing/screen_setup.h"

#include <cstddef>

// Row and column must lie on the screen, since nothing here checks them. In 80 columns, row 1,
// column 2 is index 82, 164 bytes in.
void set_cell(SimulatedPc& pc, int row, int column, CharacterAttribute value) {
  const uint32_t index = uint32_t(row) * pc.columns() + uint32_t(column);
  uint8_t* cell = pc.memory() + linear_address(pc.video_segment(), 0) + 2 * index;
  cell[0] = value.character;
  cell[1] = value.attribute;
}

void put_start_text(SimulatedPc& pc, const std::vector<std::string>& rows) {
  const uint8_t attribute = pc.config().start_attribute;
  for (size_t r = 0; r < rows.size() && r < pc.rows(); ++r) {
    const std::string& text = rows[r];
    for (size_t c = 0; c < text.size() && c < pc.columns(); ++c) {
      set_cell(pc, static_cast<int>(r), static_cast<int>(c),
               {static_cast<uint8_t>(text[c]), attribute});
    }
  }
}
