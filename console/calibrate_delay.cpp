#include "console/console_operations.h"

void calibrate_delay(Console& console) {
  VideoBios& video = *console.video;

  // Start on a tick edge so the count covers one whole tick.
  const uint8_t first = video.read_timer_tick_low();
  uint8_t tick = first;
  while (tick == first) tick = video.read_timer_tick_low();

  uint16_t count = 0;
  while (count < UINT16_MAX && video.read_timer_tick_low() == tick) ++count;

  console.state.delay_loops_per_ms = static_cast<uint16_t>(count / TICK_MS);
}
