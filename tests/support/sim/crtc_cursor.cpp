/*
 * Selects the two halves of the 6845 cursor location in turn and joins them, so 07h and 80h give
 * 0780h.
 */
#include "sim_testing/crtc_cursor.h"

uint16_t crtc_cursor_location(SimulatedPc& pc) {
  const MachineObserver observer = pc.observer();
  // Detached before the first port access, or the index writes below would reach the observer.
  pc.set_observer(MachineObserver{});
  const uint16_t index_port = pc.view().word(BIOS_DATA_SEGMENT, BDA_CRTC_PORT);
  const uint16_t data_port = static_cast<uint16_t>(index_port + CRTC_DATA_OFFSET);
  const uint8_t index = pc.port_in(index_port);
  pc.port_out(index_port, CRTC_CURSOR_HIGH);
  const uint8_t high = pc.port_in(data_port);
  pc.port_out(index_port, CRTC_CURSOR_LOW);
  const uint8_t low = pc.port_in(data_port);
  pc.port_out(index_port, index);
  pc.set_observer(observer);
  return static_cast<uint16_t>(high << 8 | low);
}
