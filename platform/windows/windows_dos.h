#pragma once
#include <cstdint>

#include "dos.h"

class SimulatedPc;
struct ConsoleHost;

// DOS on the Windows console host: vectors and entries live in the
// simulated PC, the standard handles 0..2 are the process's standard input,
// output and error (3 and 4 closed), and 4Ch ends the process through the
// host.
class WindowsDos final : public Dos {
 public:
  // Installs DOS's own break-key hook in vector 1Bh, and binds the machine's
  // DOS side (its default handlers end the process and write through here).
  WindowsDos(SimulatedPc& pc, ConsoleHost& host);
  WindowsDos(const WindowsDos&) = delete;
  WindowsDos& operator=(const WindowsDos&) = delete;

  FarPtr get_vector(uint8_t number) override;
  void set_vector(uint8_t number, FarPtr handler) override;
  void direct_console_output(uint8_t character) override;
  [[noreturn]] void terminate(uint8_t exit_code) override;
  uint8_t get_verify_state() override;
  DosResult get_device_information(uint16_t handle) override;
  DosResult read_handle(uint16_t handle, uint8_t* buffer, uint16_t count) override;
  DosResult write_handle(uint16_t handle, const uint8_t* buffer, uint16_t count) override;
  DosResult close_handle(uint16_t handle) override;
  uint16_t psp_segment() override;
  uint16_t memory_top() override;
  size_t stack_left(const void* stack_pointer) override;
  FarPtr entry_point(InterruptHandler handler, void* context) override;
  void raise_interrupt(InterruptFrame& frame) override;

 private:
  static void dos_break_key_hook(void* context, InterruptFrame& frame);
  // As DOS does on a handle call: a pending break echoes ^C and raises 23h.
  void dos_check_break();
  void console_output(const uint8_t* bytes, uint16_t count);
  void* handle_of(uint16_t handle) const;

  SimulatedPc& pc_;
  ConsoleHost& host_;
  FarPtr break_hook_{};  // where DOS's own break-key hook is entered
  volatile long break_pending_ = 0;
};
