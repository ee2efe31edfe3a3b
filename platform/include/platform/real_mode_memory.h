#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/far_ptr.h"

// 1 MiB and the 64 KiB above it that segment:offset can reach.
inline constexpr uint32_t REAL_MODE_MEMORY_SIZE = 0x110000;

inline constexpr uint16_t BIOS_DATA_SEGMENT = 0x0040;
inline constexpr uint16_t COLOUR_VIDEO_SEGMENT = 0xB800;
inline constexpr uint16_t MONO_VIDEO_SEGMENT = 0xB000;

// The text modes: 0 to 3 in colour, 7 monochrome. All 8 bits count.
constexpr bool is_text_mode(uint8_t mode) { return mode <= 3 || mode == 7; }

// Where a text mode's screen lies: B000h in mode 7, else B800h.
constexpr uint16_t text_video_segment(uint8_t mode) {
  return mode == 7 ? MONO_VIDEO_SEGMENT : COLOUR_VIDEO_SEGMENT;
}

// BIOS data area offsets (segment 0040h).
inline constexpr uint16_t BDA_KEYBOARD_HEAD = 0x001A;     // word: next key to read
inline constexpr uint16_t BDA_KEYBOARD_TAIL = 0x001C;     // word: next free slot
inline constexpr uint16_t BDA_KEYBOARD_BUFFER = 0x001E;   // 16 words of keys
inline constexpr uint16_t BDA_VIDEO_MODE = 0x0049;        // byte: current mode
inline constexpr uint16_t BDA_COLUMNS = 0x004A;           // word: columns per row
inline constexpr uint16_t BDA_PAGE_SIZE = 0x004C;         // word: bytes per page
inline constexpr uint16_t BDA_CURSOR_PAGE0 = 0x0050;      // word: column low, row high
inline constexpr uint16_t BDA_CRTC_PORT = 0x0063;         // word: 6845 index port
inline constexpr uint16_t BDA_TIMER_TICKS = 0x006C;       // dword: ticks since midnight
inline constexpr uint16_t BDA_ROWS_MINUS_ONE = 0x0084;    // byte: last row (EGA/VGA)
inline constexpr uint16_t BDA_EGA_CONTROL = 0x0087;       // byte: EGA/VGA control
// Its bit 0, set: the BIOS takes a cursor shape as given instead of
// translating one meant for a CGA (cursor emulation off).
inline constexpr uint8_t EGA_CONTROL_NO_CURSOR_EMULATION = 0x01;

// The 6845-compatible video controller: the data and status ports lie above
// the index port in BDA 0063h; cursor location registers; the retrace bit.
inline constexpr uint16_t CRTC_DATA_OFFSET = 1;
inline constexpr uint16_t CRTC_STATUS_OFFSET = 6;
inline constexpr uint8_t CRTC_CURSOR_HIGH = 0x0E;
inline constexpr uint8_t CRTC_CURSOR_LOW = 0x0F;
inline constexpr uint8_t STATUS_RETRACE = 0x01;

// An unsigned value as it lies in PC memory, low byte first, on any host:
// one copy where the host is little-endian too, else byte by byte.
template <typename T>
T load_little_endian(const uint8_t* p) {
  static_assert(std::is_unsigned_v<T>);
  T value = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&value, p, sizeof value);
  } else {
    for (size_t i = sizeof value; i-- > 0;) value = static_cast<T>((value << 8) | p[i]);
  }
  return value;
}

template <typename T>
void store_little_endian(uint8_t* p, T value) {
  static_assert(std::is_unsigned_v<T>);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &value, sizeof value);
  } else {
    for (size_t i = 0; i < sizeof value; ++i, value = static_cast<T>(value >> 8)) {
      p[i] = static_cast<uint8_t>(value);
    }
  }
}

// Typed access to the real-mode byte array, little-endian on every host. A
// word's second byte is the next one in the array, so a word at offset
// FFFFh takes it from just past the segment's end; a double word or a far
// pointer is two words, the second at offset + 2 within the segment.
struct MemoryView {
  uint8_t* base = nullptr;

  uint8_t* at(uint16_t segment, uint16_t offset) const {
    return base + linear_address(segment, offset);
  }
  uint8_t byte(uint16_t segment, uint16_t offset) const {
    return *at(segment, offset);
  }
  void set_byte(uint16_t segment, uint16_t offset, uint8_t value) const {
    *at(segment, offset) = value;
  }
  uint16_t word(uint16_t segment, uint16_t offset) const {
    return load_little_endian<uint16_t>(at(segment, offset));
  }
  void set_word(uint16_t segment, uint16_t offset, uint16_t value) const {
    store_little_endian(at(segment, offset), value);
  }
  uint32_t dword(uint16_t segment, uint16_t offset) const {
    return word(segment, offset) |
           uint32_t{word(segment, static_cast<uint16_t>(offset + 2))} << 16;
  }
  void set_dword(uint16_t segment, uint16_t offset, uint32_t value) const {
    set_word(segment, offset, static_cast<uint16_t>(value));
    set_word(segment, static_cast<uint16_t>(offset + 2), static_cast<uint16_t>(value >> 16));
  }
  FarPtr far_ptr(uint16_t segment, uint16_t offset) const {
    return FarPtr{word(segment, offset), word(segment, static_cast<uint16_t>(offset + 2))};
  }
  void set_far_ptr(uint16_t segment, uint16_t offset, FarPtr value) const {
    set_word(segment, offset, value.offset);
    set_word(segment, static_cast<uint16_t>(offset + 2), value.segment);
  }
};
