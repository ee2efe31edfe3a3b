#include <cstring>

#include "console/console_operations.h"
#include "platform/real_mode_memory.h"

namespace {

// Character and attribute as the one 16-bit store a snow-free write needs.
void store_cell(uint8_t* cell, uint8_t character, uint8_t attribute) {
  store_little_endian(cell, static_cast<uint16_t>(character | (attribute << 8)));
}

}  // namespace

void store_run(Console& console, const uint8_t* run, uint16_t count, ScreenPos start) {
  if (count == 0) return;
  VideoBios& video = *console.video;
  uint8_t* const base = video.memory();
  const MemoryView memory{base};
  const uint16_t segment = text_video_segment(memory.byte(BIOS_DATA_SEGMENT, BDA_VIDEO_MODE));
  const uint32_t columns = memory.byte(BIOS_DATA_SEGMENT, BDA_COLUMNS);
  // Even 255 x 255 cells stay inside the real-mode array.
  uint8_t* cell = base + linear_address(segment, 0) +
                  2 * (uint32_t{start.row} * columns + start.column);
  const uint8_t attribute = console.state.current_attribute;

  if (console.state.avoid_snow == 0) {
    // Eight cells a store while they last: characters and attributes
    // interleaved.
    using Bytes16 = uint8_t __attribute__((vector_size(16)));
    using Words2 = uint64_t __attribute__((vector_size(16)));
    const Bytes16 attributes = Bytes16{} + attribute;
    uint16_t i = 0;
    for (; count - i >= 8; i = static_cast<uint16_t>(i + 8)) {
      // From a register: a 16-byte load of an 8-byte store would stall.
      uint64_t eight = 0;
      std::memcpy(&eight, run + i, 8);
      const Bytes16 characters = reinterpret_cast<Bytes16>(Words2{eight, 0});
      const Bytes16 cells = __builtin_shufflevector(characters, attributes, 0, 16, 1, 17, 2, 18,
                                                    3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
      std::memcpy(cell + 2 * i, &cells, sizeof cells);
    }
    for (; i < count; ++i) store_cell(cell + 2 * i, run[i], attribute);
    return;
  }

  // Store only in the retrace: wait for the drawing to resume first, so the
  // store lands at the start of a retrace, not at its end.
  const auto status_port =
      static_cast<uint16_t>(memory.word(BIOS_DATA_SEGMENT, BDA_CRTC_PORT) + CRTC_STATUS_OFFSET);
  for (uint16_t i = 0; i < count; ++i) {
    while ((video.port_in(status_port) & STATUS_RETRACE) != 0) {
    }
    video.disable_interrupts();
    while ((video.port_in(status_port) & STATUS_RETRACE) == 0) {
    }
    store_cell(cell + 2 * i, run[i], attribute);
    video.enable_interrupts();
  }
}
