#pragma once
#include <cstdint>

#include "platform/far_ptr.h"

// What an interrupt hands its handler, and what a handler may hand back.
struct InterruptFrame {
  uint8_t number = 0;
  // 00h: the faulting instruction; 3Fh: the far return address beneath the
  // interrupt's own frame; others: where the interrupted code resumes.
  FarPtr return_address{};
  // 24h: DOS's critical-error code and the function that failed.
  uint8_t critical_code = 0;
  uint8_t failed_function = 0;
  // 24h: the error code the failed DOS call returns to its caller.
  uint16_t result = 0;
};

// A handler of this system, entered through the vector table. `context` is
// the state the handler was registered with.
using InterruptHandler = void (*)(void* context, InterruptFrame& frame);
