#pragma once
#include <cstdint>

#include "dos.h"

// DOS error codes the host's handle calls give back, beyond the simulated
// DOS's own.
inline constexpr uint16_t DOS_ERROR_ACCESS_DENIED = 5;
inline constexpr uint16_t DOS_ERROR_GENERAL_FAILURE = 31;

enum class HandleCall : uint8_t { read, write, other };

// What a failed host call becomes on the DOS side: an error code, or (for a
// full device) no error at all but a short count, so that the file writer
// reports its own short-write error.
struct DosErrorMapping {
  uint16_t error = 0;
  bool short_count = false;
};

DosErrorMapping dos_error_from_errno(int error_number, HandleCall call);
