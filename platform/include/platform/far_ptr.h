#pragma once
#include <cstdint>

// A real-mode far pointer, offset word first as it lies in memory.
struct FarPtr {
  uint16_t offset = 0;
  uint16_t segment = 0;

  friend constexpr bool operator==(FarPtr, FarPtr) = default;
  constexpr bool is_null() const { return offset == 0 && segment == 0; }
};

// Linear address of segment:offset in real-mode memory.
constexpr uint32_t linear_address(uint16_t segment, uint16_t offset) {
  return (uint32_t{segment} << 4) + offset;
}
