#include <algorithm>
#include <cstring>

#include "sim/simulated_pc.h"

namespace {

// The regen buffer the BIOS clears on a mode set: 16 KiB on a colour card,
// 4 KiB on a monochrome one.
constexpr uint32_t COLOUR_REGEN_CELLS = 0x4000 / 2;
constexpr uint32_t MONO_REGEN_CELLS = 0x1000 / 2;

}  // namespace

// 00h: bit 7 of the mode keeps the screen's contents, as on an EGA/VGA;
// otherwise the whole regen buffer is blanked, past the page too.
void SimulatedPc::set_mode(uint8_t mode) {
  const MemoryView m = view();
  const uint8_t number = mode & 0x7F;
  const bool keep = (mode & 0x80) != 0 && display_ == DisplayType::EGA_VGA;
  m.set_byte(BIOS_DATA_SEGMENT, BDA_VIDEO_MODE, number);
  if (display_ == DisplayType::EGA_VGA) {
    uint8_t control = m.byte(BIOS_DATA_SEGMENT, BDA_EGA_CONTROL);
    control = static_cast<uint8_t>(keep ? (control | EGA_CONTROL_NO_CLEAR) : (control & 0x7F));
    m.set_byte(BIOS_DATA_SEGMENT, BDA_EGA_CONTROL, control);
  }
  set_text_geometry(number);
  if (is_text_mode(number) && !keep) {
    const uint32_t regen = number == 7 ? MONO_REGEN_CELLS : COLOUR_REGEN_CELLS;
    fill_cells(0, std::max(regen, uint32_t{rows_} * columns()), {' ', 0x07});
  }
  observe(MachineEvent::VIDEO_CALL, 0x00);
}

// 02h
void SimulatedPc::set_cursor_position(ScreenPos position) {
  put_cursor(position);
  observe(MachineEvent::VIDEO_CALL, 0x02);
}

// 03h
ScreenPos SimulatedPc::read_cursor_position() {
  const ScreenPos position = cursor();
  observe(MachineEvent::VIDEO_CALL, 0x03);
  return position;
}

// 06h
void SimulatedPc::scroll_window_up(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left,
                                   uint8_t bottom, uint8_t right) {
  scroll(ScrollRequest{lines, attribute, top, left, bottom, right});
  observe(MachineEvent::VIDEO_CALL, 0x06);
}

// A window reaching past the screen is cut to it, as the BIOS's loops would
// have stayed inside the page.
void SimulatedPc::scroll(const ScrollRequest& request) {
  if (hooks_.before_scroll) hooks_.before_scroll(hooks_.context, request);
  const int top = request.top;
  const int left = request.left;
  const int bottom = std::min<int>(request.bottom, rows_ - 1);
  const int right = std::min<int>(request.right, columns() - 1);
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  const int lines = (request.lines == 0 || request.lines >= height) ? height : request.lines;
  // Row spans are contiguous; a window as wide as the screen is one span.
  const size_t span = 2 * size_t(right - left + 1);
  const size_t stride = 2 * size_t(columns());
  if (span == stride) {
    const size_t kept = stride * size_t(height - lines);
    std::memmove(cell_address(top, 0), cell_address(top + lines, 0), kept);
  } else {
    for (int r = top; r + lines <= bottom; ++r) {
      std::memmove(cell_address(r, left), cell_address(r + lines, left), span);
    }
  }
  uint8_t* blank_row = cell_address(bottom - lines + 1, left);
  store_cells(blank_row, span / 2, {' ', request.attribute});
  for (int r = bottom - lines + 2; r <= bottom; ++r) {
    std::memcpy(cell_address(r, left), blank_row, span);
  }
}

// 08h: the cell the cursor's row and column address, beyond the screen too.
CharacterAttribute SimulatedPc::read_character_attribute() {
  const ScreenPos at = cursor();
  const CharacterAttribute value = cell(at.row, at.column);
  observe(MachineEvent::VIDEO_CALL, 0x08);
  return value;
}

// 09h: no control code is interpreted, and the cursor stays. The run goes on
// from cell to cell as the BIOS's string store does: past the row's end,
// past the page's end into the video memory beyond.
void SimulatedPc::write_character_attribute(uint8_t character, uint8_t attribute,
                                            uint16_t count) {
  const ScreenPos at = cursor();
  fill_cells(uint32_t{at.row} * columns() + at.column, count, {character, attribute});
  observe(MachineEvent::VIDEO_CALL, 0x09);
}

// 0Eh
void SimulatedPc::teletype_output(uint8_t character) {
  teletype(character);
  observe(MachineEvent::VIDEO_CALL, 0x0E);
}

// 0Fh: the mode with the EGA/VGA "not cleared" flag as bit 7.
VideoModeInfo SimulatedPc::read_video_mode() {
  const MemoryView m = view();
  uint8_t mode = m.byte(BIOS_DATA_SEGMENT, BDA_VIDEO_MODE);
  if (display_ == DisplayType::EGA_VGA) {
    mode = static_cast<uint8_t>(mode | (m.byte(BIOS_DATA_SEGMENT, BDA_EGA_CONTROL) & EGA_CONTROL_NO_CLEAR));
  }
  observe(MachineEvent::VIDEO_CALL, 0x0F);
  return VideoModeInfo{mode, columns()};
}

// 11h/30h
uint8_t SimulatedPc::read_font_information(uint8_t last_row) {
  if (display_ == DisplayType::EGA_VGA) {
    last_row = view().byte(BIOS_DATA_SEGMENT, BDA_ROWS_MINUS_ONE);
  }
  observe(MachineEvent::VIDEO_CALL, 0x11);
  return last_row;
}
