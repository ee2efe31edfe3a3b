#pragma once
#include <cstdint>

#include "console/console_state.h"
#include "frame/text_channel.h"
#include "platform/platform.h"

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

// Blanks the window in current_attribute and homes the cursor.
void clear_screen(Console& console);
