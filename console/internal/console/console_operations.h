#pragma once
#include <cstdint>

#include "console/console.h"
#include "platform/interrupts.h"
#include "platform/named_keys.h"

// The console's own operations, for its files and its tests; a caller outside
// the console needs only console.h.

// Room the line editor keeps free behind the line for CR LF or the 1Ah mark.
inline constexpr uint16_t LINE_RESERVE = 2;
// Milliseconds per timer tick, for the delay calibration.
inline constexpr uint16_t TICK_MS = 55;

// Start-up steps.
void select_text_mode(Console& console);
void set_video_mode(Console& console, uint8_t mode);
void read_screen_geometry(Console& console);
void calibrate_delay(Console& console);

// Channel driver. The slots take the Console as their driver instance and
// always return 0.
void console_bind(Console& console, TextChannel& channel);
uint16_t console_open(TextChannel& channel, void* console);
// The output channel's write slot: writes out buffer_pos characters.
uint16_t console_write(TextChannel& channel, void* console);
uint16_t console_read_line(TextChannel& channel, void* console);
uint16_t console_no_op(TextChannel& channel, void* console);

// Character output. The BIOS path: three video services a character.
void write_char_bios(Console& console, uint8_t character);
void write_crlf_bios(Console& console);
// The row to continue on below `row`, scrolling the window at its bottom.
uint8_t next_line(Console& console, uint8_t row);
// The direct path: runs stored into video memory, the cursor set once.
void write_direct(Console& console, const uint8_t* text, uint16_t count);
// Cells from `start` on, in one row, with current_attribute.
void store_run(Console& console, const uint8_t* run, uint16_t count,
               ScreenPos start);
ScreenPos get_cursor(Console& console);
void set_cursor(Console& console, ScreenPos pos);

// Keyboard and break key.
uint8_t read_key(Console& console);
// Returns at once unless a break is pending; then echoes it and raises 23h.
void check_break(Console& console);
// Vector 1Bh; context is the Console.
void break_key_hook(void* console, InterruptFrame& frame);
