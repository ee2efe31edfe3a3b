#include <bit>
#include <cstring>

#include "console.h"
#include "real_mode_memory.h"

namespace {

// Character and attribute as the one 16-bit store a snow-free write needs.
void store_cell(uint8_t* cell, uint8_t character, uint8_t attribute) {
  static_assert(std::endian::native == std::endian::little);
  const auto word = static_cast<uint16_t>(character | (attribute << 8));
  std::memcpy(cell, &word, sizeof word);
}

}  // namespace

void store_run(Console& console, const uint8_t* run, uint16_t count, ScreenPos start) {
  if (count == 0) return;
  VideoBios& video = *console.video;
  uint8_t* const base = video.memory();
  const MemoryView memory{base};
  const uint16_t segment = memory.byte(BIOS_DATA_SEGMENT, BDA_VIDEO_MODE) == 7
                               ? MONO_VIDEO_SEGMENT
                               : COLOUR_VIDEO_SEGMENT;
  const uint32_t columns = memory.byte(BIOS_DATA_SEGMENT, BDA_COLUMNS);
  // Even 255 x 255 cells stay inside the real-mode array.
  uint8_t* cell = base + linear_address(segment, 0) +
                  2 * (uint32_t{start.row} * columns + start.column);
  const uint8_t attribute = console.state.current_attribute;

  if (console.state.avoid_snow == 0) {
    // Four cells a store while they last.
    const uint64_t attributes = uint64_t{attribute} * 0x0100010001000100;
    uint16_t i = 0;
    for (; count - i >= 4; i = static_cast<uint16_t>(i + 4)) {
      const uint64_t cells = attributes | uint64_t{run[i]} | uint64_t{run[i + 1]} << 16 |
                             uint64_t{run[i + 2]} << 32 | uint64_t{run[i + 3]} << 48;
      std::memcpy(cell + 2 * i, &cells, sizeof cells);
    }
    for (; i < count; ++i) store_cell(cell + 2 * i, run[i], attribute);
    return;
  }

  // Store only in the retrace: wait for the drawing to resume first, so the
  // store lands at the start of a retrace, not at its end.
  const auto status_port =
      static_cast<uint16_t>(memory.word(BIOS_DATA_SEGMENT, BDA_CRTC_PORT) + 6);
  for (uint16_t i = 0; i < count; ++i) {
    while ((video.port_in(status_port) & 1) != 0) {
    }
    video.disable_interrupts();
    while ((video.port_in(status_port) & 1) == 0) {
    }
    store_cell(cell + 2 * i, run[i], attribute);
    video.enable_interrupts();
  }
}
