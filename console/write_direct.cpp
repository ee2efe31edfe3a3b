#include <algorithm>
#include <cstring>

#include "console/console_operations.h"
#include "console/cursor_rules.h"
#include "platform/real_mode_memory.h"

namespace {

// Whether any of the eight bytes of `word` is below `bound` (at most 80h).
// Subtracting `bound` from every byte borrows into a byte's high bit only
// where the byte was below it; `~word` drops the bytes whose high bit was
// set already. A borrow running on from a lower byte can flag a byte that is
// not below, but only above one that is, so the answer for the word is exact.
constexpr bool has_byte_below(uint64_t word, uint8_t bound) {
  constexpr uint64_t ONES = 0x0101010101010101;
  constexpr uint64_t HIGH_BITS = 0x8080808080808080;
  return ((word - ONES * bound) & ~word & HIGH_BITS) != 0;
}
static_assert(has_byte_below(0x2020'2020'2020'0D20, 0x0E));
static_assert(!has_byte_below(0x2020'2020'2020'0E20, 0x0E));
static_assert(!has_byte_below(0xFFFF'FFFF'FFFF'FFFF, 0x0E));

// The end of the glyphs from `from` on, at most up to `limit`. Text is mostly
// glyphs: eight bytes at a time are let through when none can act (every
// acting code is below 0Eh).
uint16_t glyphs_end(const uint8_t* text, uint16_t from, uint16_t limit) {
  uint16_t end = from;
  while (end < limit) {
    if (limit - end >= 8) {
      uint64_t word;
      std::memcpy(&word, text + end, sizeof word);
      if (!has_byte_below(word, 0x0E)) {
        end = static_cast<uint16_t>(end + 8);
        continue;
      }
    }
    if (acts(text[end])) break;
    ++end;
  }
  return end;
}

// The 6845's cursor location, high byte first.
void set_hardware_cursor(VideoBios& video, const MemoryView& memory, ScreenPos pos) {
  const uint16_t index_port = memory.word(BIOS_DATA_SEGMENT, BDA_CRTC_PORT);
  const uint16_t columns = memory.byte(BIOS_DATA_SEGMENT, BDA_COLUMNS);
  const auto location = static_cast<uint16_t>(pos.row * columns + pos.column);
  const auto data_port = static_cast<uint16_t>(index_port + CRTC_DATA_OFFSET);
  video.port_out(index_port, CRTC_CURSOR_HIGH);
  video.port_out(data_port, static_cast<uint8_t>(location >> 8));
  video.port_out(index_port, CRTC_CURSOR_LOW);
  video.port_out(data_port, static_cast<uint8_t>(location));
}

}  // namespace

void write_direct(Console& console, const uint8_t* text, uint16_t count) {
  const ConsoleState& state = console.state;
  const MemoryView memory{console.video->memory()};
  const uint8_t right = state.window_bottom_right.column;
  ScreenPos pos = screen_pos_from_word(memory.word(BIOS_DATA_SEGMENT, BDA_CURSOR_PAGE0));

  uint16_t i = 0;
  while (i < count) {
    const uint8_t character = text[i];
    if (acts(character)) {
      pos = after_acting_code(console, pos, character);
      ++i;
      continue;
    }

    // One run: glyphs up to the next acting code or the window's right edge.
    // A cursor found right of the window still gets its one cell, then wraps.
    const int room = pos.column <= right ? right - pos.column + 1 : 1;
    const uint16_t limit = static_cast<uint16_t>(std::min<int>(count, i + room));
    const uint16_t end = glyphs_end(text, static_cast<uint16_t>(i + 1), limit);
    const auto length = static_cast<uint16_t>(end - i);
    store_run(console, text + i, length, pos);
    i = end;

    // Stored before next_line may scroll the row away.
    pos = after_glyphs(console, pos, length);
  }

  memory.set_word(BIOS_DATA_SEGMENT, BDA_CURSOR_PAGE0, screen_pos_word(pos));
  set_hardware_cursor(*console.video, memory, pos);
}
