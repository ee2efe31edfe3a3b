#pragma once
#include <cstdint>

#include "platform/far_ptr.h"

// The program image starts 10h paragraphs above the program segment prefix.
constexpr uint16_t image_segment(uint16_t psp_segment) {
  return static_cast<uint16_t>(psp_segment + 0x10);
}

// Where this process's program image starts in the host's address space.
uintptr_t image_start();

// A host code address as the real-mode location it stands for: with L its
// distance from the image start, segment psp + 10h + (L >> 16) * 1000h,
// offset L & FFFFh.
FarPtr code_location(const void* address, uint16_t psp_segment);

// The inverse, for tests: the host address a location stands for.
const void* code_address(FarPtr location, uint16_t psp_segment);
