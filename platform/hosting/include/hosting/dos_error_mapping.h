#pragma once
#include <cstdint>

// The handle call whose host call failed.
enum class HandleCall : uint8_t { READ, WRITE, OTHER };

// What a failed host call becomes on the DOS side: an error code, or (for a
// full device) no error at all but a short count, so that the file writer
// reports its own short-write error. Each host maps its own error codes.
struct DosErrorMapping {
  uint16_t error = 0;
  bool short_count = false;
};
