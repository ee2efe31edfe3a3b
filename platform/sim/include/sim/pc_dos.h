#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/dos.h"

class SimulatedPc;

// What a DOS over the simulated PC takes from its host: the console device,
// the handles, the end of the process and the stack measure. Each call gets
// `context`. `terminate` never returns.
struct DosDevice {
  void* context = nullptr;
  void (*console_output)(void* context, uint8_t character) = nullptr;  // 06h
  void (*terminate)(void* context, uint8_t exit_code) = nullptr;       // 4Ch
  DosResult (*device_information)(void* context, uint16_t handle) = nullptr;  // 44h/00h
  DosResult (*read)(void* context, uint16_t handle, uint8_t* buffer, uint16_t count) = nullptr;
  DosResult (*write)(void* context, uint16_t handle, const uint8_t* buffer,
                     uint16_t count) = nullptr;
  DosResult (*close)(void* context, uint16_t handle) = nullptr;  // 3Eh
  size_t (*stack_left)(void* context, const void* stack_pointer) = nullptr;
};

// A handle call that fails with a DOS error code.
inline DosResult dos_failed(uint16_t error) { return DosResult{0, error, true}; }

// The DOS of every host over the simulated PC: vectors in its vector table,
// entries of this system and interrupts through it, the program segment
// prefix it holds, verify off, and the machine's DOS side bound to this DOS,
// so that DOS's own default handlers (the break abort, the divide overflow)
// end the process through terminate() and write through
// direct_console_output(). The rest is the device's. The machine must
// outlive the DOS; one DOS a machine.
class PcDos final : public Dos {
 public:
  PcDos(SimulatedPc& pc, const DosDevice& device);
  ~PcDos() override;
  PcDos(const PcDos&) = delete;
  PcDos& operator=(const PcDos&) = delete;

  FarPtr get_vector(uint8_t number) override;               // 35h
  void set_vector(uint8_t number, FarPtr handler) override;  // 25h
  void direct_console_output(uint8_t character) override;    // 06h
  [[noreturn]] void terminate(uint8_t exit_code) override;   // 4Ch
  uint8_t get_verify_state() override;                       // 54h: off
  DosResult get_device_information(uint16_t handle) override;
  DosResult read_handle(uint16_t handle, uint8_t* buffer, uint16_t count) override;
  DosResult write_handle(uint16_t handle, const uint8_t* buffer, uint16_t count) override;
  DosResult close_handle(uint16_t handle) override;
  uint16_t psp_segment() override;
  // The word DOS wrote into the prefix, which the program may read there too.
  uint16_t memory_top() override;
  size_t stack_left(const void* stack_pointer) override;
  FarPtr entry_point(InterruptHandler handler, void* context) override;
  void raise_interrupt(InterruptFrame& frame) override;

  SimulatedPc& pc() const { return pc_; }

  // DOS's console driver watches the break key until a program takes it:
  // DOS's own hook in vector 1Bh notes each press. A press noted and not yet
  // taken when the program sets its own hook goes on to that hook, so one
  // pressed just before is not lost.
  void watch_break_key();
  // Set by DOS's break-key hook while vector 1Bh is still DOS's.
  bool break_pending() const { return break_pending_.load() != 0; }
  // Whether the hook noted a press since the last call; clears the note.
  bool consume_pending_break() { return break_pending_.exchange(0) != 0; }

 private:
  static void dos_break_key_hook(void* context, InterruptFrame& frame);

  SimulatedPc& pc_;
  DosDevice device_;
  FarPtr break_hook_{};  // where DOS's own break-key hook is entered
  // Set from a signal handler or another thread, through the break interrupt.
  std::atomic<int> break_pending_{0};
};
