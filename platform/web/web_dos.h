#pragma once
#include "pc_dos.h"

// DOS in the page: vectors and entries live in the simulated PC; handles 0
// to 2 are the console device (the page's keyboard and screen), 3 and 4
// closed; 4Ch ends the run and the page shows its exit code. The break key
// needs no signal: keys arrive only while the program waits for one. No
// divide fault enters vector 00h: WebAssembly traps on a division by zero
// and the module cannot resume, so 00h is reached only when raised.
class WebDos final : public PcDos {
 public:
  explicit WebDos(SimulatedPc& pc) : PcDos(pc) {}

  void direct_console_output(uint8_t character) override;
  [[noreturn]] void terminate(uint8_t exit_code) override;
  DosResult get_device_information(uint16_t handle) override;
  DosResult read_handle(uint16_t handle, uint8_t* buffer, uint16_t count) override;
  DosResult write_handle(uint16_t handle, const uint8_t* buffer, uint16_t count) override;
  DosResult close_handle(uint16_t handle) override;
  size_t stack_left(const void* stack_pointer) override;
};
