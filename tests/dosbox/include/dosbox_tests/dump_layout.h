#pragma once
#include <cstddef>
#include <cstdint>

// The file each cross-check program writes, and the simulated PC's run
// writes alike: the count of register bytes kept, room for 64 of them, the
// video controller's cursor location (high byte, low byte), the BIOS data
// area from 0040:0049 to 0040:0089, then 8 KiB of video memory from the
// mode's segment. dump.inc lays it out the same way.
inline constexpr size_t DUMP_RECORD_CAPACITY = 64;
inline constexpr uint16_t DUMP_BDA_FIRST = 0x0049;
inline constexpr size_t DUMP_BDA_BYTES = 0x41;
inline constexpr size_t DUMP_VIDEO_BYTES = 8192;

inline constexpr size_t DUMP_CRTC_AT = 1 + DUMP_RECORD_CAPACITY;
inline constexpr size_t DUMP_BDA_AT = DUMP_CRTC_AT + 2;
inline constexpr size_t DUMP_VIDEO_AT = DUMP_BDA_AT + DUMP_BDA_BYTES;
inline constexpr size_t DUMP_BYTES = DUMP_VIDEO_AT + DUMP_VIDEO_BYTES;

// The pattern both sides store directly before the calls that move cells:
// the cell at row r and column c of 80 holds 30h + c in attribute r + 1.
inline constexpr int PATTERN_COLUMNS = 80;
