#pragma once
#include <cstdint>

#include "console_state.h"
#include "dos.h"
#include "interrupts.h"
#include "keyboard_bios.h"
#include "platform.h"
#include "text_channel.h"
#include "video_bios.h"

struct Frame;

// The console device: its state and the machine it drives. One per run; it is
// the driver instance of the console's channel slots and the context of its
// break hook, so it must outlive both standard channels and vector 1Bh.
struct Console {
  ConsoleState state;
  VideoBios* video = nullptr;
  KeyboardBios* keyboard = nullptr;
  Dos* dos = nullptr;
};

// Start-up: takes the platform, prepares the text screen, hooks the break key
// and moves both standard channels of the frame onto the console.
void console_startup(Console& console, Platform& platform, Frame& frame);
void select_text_mode(Console& console);
void set_video_mode(Console& console, uint8_t mode);
void read_screen_geometry(Console& console);
void calibrate_delay(Console& console);

// Blanks the window in current_attribute and homes the cursor.
void clear_screen(Console& console);

// Channel driver. The slots take the Console as their driver instance and
// always return 0.
void console_bind(Console& console, TextChannel& channel);
uint16_t console_open(TextChannel& channel, void* console);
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
