#pragma once
#include <cstdint>

#include "pc_dos.h"
#include "thread_stack.h"

struct PosixHost;

// DOS on the Linux host: vectors and entries live in the simulated PC, the
// standard handles 0..2 are the process's descriptors 0..2 (3 and 4 closed),
// and 4Ch ends the process through the host.
class PosixDos final : public PcDos {
 public:
  // Installs DOS's own break-key hook in vector 1Bh.
  PosixDos(SimulatedPc& pc, PosixHost& host);

  void direct_console_output(uint8_t character) override;
  [[noreturn]] void terminate(uint8_t exit_code) override;
  DosResult get_device_information(uint16_t handle) override;
  DosResult read_handle(uint16_t handle, uint8_t* buffer, uint16_t count) override;
  DosResult write_handle(uint16_t handle, const uint8_t* buffer, uint16_t count) override;
  DosResult close_handle(uint16_t handle) override;
  size_t stack_left(const void* stack_pointer) override;

 private:
  // As DOS does on a handle call: a pending break echoes ^C and raises 23h.
  void dos_check_break();
  void console_output(const uint8_t* bytes, uint16_t count);
  int descriptor(uint16_t handle) const;

  PosixHost& host_;
  ThreadStack stack_;
};
