#include "platform/code_location.h"

#ifdef __wasm__
// WebAssembly code is not in memory: a return address is an offset in the
// module, whose start is the image's.
uintptr_t image_start() { return 0; }
#elif defined(_WIN32)
// The linker's name for where the executable's image is mapped.
extern "C" const char __ImageBase;

uintptr_t image_start() { return reinterpret_cast<uintptr_t>(&__ImageBase); }
#else
extern "C" const char __executable_start;

uintptr_t image_start() { return reinterpret_cast<uintptr_t>(&__executable_start); }
#endif

FarPtr code_location(const void* address, uint16_t psp_segment) {
  const uintptr_t distance = reinterpret_cast<uintptr_t>(address) - image_start();
  const auto segment =
      static_cast<uint16_t>(image_segment(psp_segment) + ((distance >> 16) & 0xFFFF) * 0x1000);
  return FarPtr{static_cast<uint16_t>(distance & 0xFFFF), segment};
}

// Only the low 20 bits of the distance survive the segment's wrap: the
// inverse holds for images below 1 MiB of code.
const void* code_address(FarPtr location, uint16_t psp_segment) {
  const uint16_t above_image = static_cast<uint16_t>(location.segment - image_segment(psp_segment));
  const uintptr_t distance = (uintptr_t{above_image} >> 12) << 16 | location.offset;
  return reinterpret_cast<const void*>(image_start() + distance);
}
