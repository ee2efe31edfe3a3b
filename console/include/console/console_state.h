#pragma once
#include <atomic>
#include <cstdint>

#include "platform/screen_pos.h"

// The break hook may run inside a signal handler; the flag must not need a
// lock there.
using BreakFlag = std::atomic<uint8_t>;
static_assert(BreakFlag::is_always_lock_free);

// The console's state record, fields in record order; console_startup sets
// every one of them.
struct ConsoleState {
  uint8_t break_check_enabled = 0;
  uint8_t eof_key_enabled = 0;
  uint8_t direct_video = 0;
  uint8_t avoid_snow = 0;
  uint16_t start_mode = 0;  // mode in the low byte; +100h above 25 rows
  uint8_t current_attribute = 0;
  ScreenPos window_top_left;
  ScreenPos window_bottom_right;
  uint16_t delay_loops_per_ms = 0;
  ScreenPos screen_bottom_right;
  uint8_t startup_attribute = 0;
  uint8_t pending_scan_code = 0;
  BreakFlag break_pending{0};
};
