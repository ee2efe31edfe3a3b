#pragma once
#include <cstdint>

#include "platform/exit_codes.h"

// Run-time error numbers: the exit code of the ending and the number printed
// in its report. DOS error codes pass through unchanged besides these.
inline constexpr uint16_t IO_SHORT_WRITE = OUTPUT_FAILED_EXIT_CODE;
inline constexpr uint16_t IO_NOT_BOUND = 102;
inline constexpr uint16_t IO_NOT_OPEN = 103;
inline constexpr uint16_t IO_NOT_OPEN_INPUT = 104;
inline constexpr uint16_t IO_NOT_OPEN_OUTPUT = 105;
inline constexpr uint16_t IO_CRITICAL_BASE = 150;  // + critical code & 1Fh
inline constexpr uint16_t ERR_DIVISION_BY_ZERO = 200;
inline constexpr uint16_t ERR_STACK_OVERFLOW = 202;
inline constexpr uint16_t ERR_REAL_OVERFLOW = 205;
inline constexpr uint16_t ERR_INT3F = 208;
inline constexpr uint16_t EXIT_BREAK = 255;
