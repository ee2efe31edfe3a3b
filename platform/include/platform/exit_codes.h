#pragma once
#include <cstdint>

// A run whose output cannot be written ends with the run-time error number
// of a short write, so that the failure never passes for success: the frame
// reports a short write by it, and the hosts and the executable end with it
// when the screen or standard output fails.
inline constexpr uint8_t OUTPUT_FAILED_EXIT_CODE = 101;

// A run ended by a failed read of standard input: the write's neighbour, so
// that neither passes for the end of input.
inline constexpr uint8_t INPUT_FAILED_EXIT_CODE = 100;
