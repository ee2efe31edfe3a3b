#pragma once
#include "platform/platform.h"
#include "real/real6.h"

// The mean and standard deviation of every line, and how each is written.
inline constexpr Real6 PROGRAM_MEAN{{0x87, 0x00, 0x00, 0x00, 0x00, 0x48}};  // 100.0
inline constexpr Real6 PROGRAM_SD{{0x84, 0x00, 0x00, 0x00, 0x00, 0x20}};    // 10.0
inline constexpr int16_t PROGRAM_FIELD_WIDTH = 6;
inline constexpr int16_t PROGRAM_DECIMALS = 2;
inline constexpr uint16_t PROGRAM_LINES = 10;

// The main sequence: ten deviates on a cleared screen, one edited line of
// input, exit 0. Ends inside the frame's termination, never returns.
[[noreturn]] void run_program(Platform& platform);
