/*
 * Fills an interrupt frame, raises vector 24h, and returns the result the handler left in it.
 */
#include "sim_testing/critical_error.h"

uint16_t enter_critical_error(SimulatedPc& pc, uint8_t function, uint8_t critical_code) {
  InterruptFrame frame{};
  frame.number = 0x24;
  frame.critical_code = critical_code;
  frame.failed_function = function;
  pc.raise_interrupt(frame);
  return frame.result;
}
