/*
 * Builds the machine's configuration from the host's screen size, raising the rows to
 * MIN_HOST_ROWS when there are fewer.
 */
#include "hosting/host_machine.h"

#include <algorithm>

namespace {

constexpr uint32_t TIMER_READS_PER_TICK = 55;

}  // namespace

MachineConfig host_machine_config(uint16_t columns, uint16_t rows) {
  MachineConfig config;
  config.columns = static_cast<uint8_t>(columns);
  config.rows = static_cast<uint8_t>(std::max<uint16_t>(rows, MIN_HOST_ROWS));
  config.timer.unchanged_reads = TIMER_READS_PER_TICK;
  return config;
}
