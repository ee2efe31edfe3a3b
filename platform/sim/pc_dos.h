#pragma once
#include <atomic>
#include <cstdint>

#include "dos.h"

class SimulatedPc;

// The half of a DOS that lives in the simulated PC, which every DOS over it
// shares: vectors in its vector table, entries of this system and interrupts
// through it, the program segment prefix it holds, verify off, and the
// machine's DOS side bound to this DOS, so that DOS's own default handlers
// (the break abort, the divide overflow) end the process through
// terminate() and write through direct_console_output().
//
// A DOS over the simulated PC derives from it and adds only what is its own:
// its handles (44h/00h, 3Fh, 40h, 3Eh), its terminate, its console output
// and its stack measure.
//
//   class PageDos final : public PcDos {
//    public:
//     explicit PageDos(SimulatedPc& pc) : PcDos(pc) {}
//     void direct_console_output(uint8_t character) override;
//     [[noreturn]] void terminate(uint8_t exit_code) override;
//     DosResult get_device_information(uint16_t handle) override;
//     DosResult read_handle(uint16_t handle, uint8_t* buffer, uint16_t count) override;
//     DosResult write_handle(uint16_t handle, const uint8_t* buffer, uint16_t count) override;
//     DosResult close_handle(uint16_t handle) override;
//     size_t stack_left(const void* stack_pointer) override;
//   };
//
// A DOS whose console watches the break key calls watch_break_key() and, on
// each handle call, take_pending_break(). A DOS that watches another vector
// or records its calls overrides the call and forwards to PcDos's. The
// machine must outlive the DOS; one DOS a machine.
class PcDos : public Dos {
 public:
  PcDos(const PcDos&) = delete;
  PcDos& operator=(const PcDos&) = delete;

  FarPtr get_vector(uint8_t number) override;               // 35h
  void set_vector(uint8_t number, FarPtr handler) override;  // 25h
  uint8_t get_verify_state() override;                       // 54h: off
  uint16_t psp_segment() override;
  // The word DOS wrote into the prefix, which the program may read there too.
  uint16_t memory_top() override;
  FarPtr entry_point(InterruptHandler handler, void* context) override;
  void raise_interrupt(InterruptFrame& frame) override;

  SimulatedPc& pc() const { return pc_; }

  // Set by DOS's break-key hook while vector 1Bh is still DOS's.
  bool break_pending() const { return break_pending_.load() != 0; }

 protected:
  explicit PcDos(SimulatedPc& pc);
  ~PcDos() override;

  // A handle call that fails with a DOS error code.
  static DosResult failed(uint16_t error) { return DosResult{0, error, true}; }

  // DOS's console driver watches the break key until a program takes it:
  // DOS's own hook in vector 1Bh notes each press. A press noted and not yet
  // taken when the program sets its own hook goes on to that hook, so one
  // pressed just before is not lost.
  void watch_break_key();
  // Whether the hook noted a press since the last call; clears the note.
  bool take_pending_break() { return break_pending_.exchange(0) != 0; }

 private:
  static void dos_break_key_hook(void* context, InterruptFrame& frame);

  SimulatedPc& pc_;
  FarPtr break_hook_{};  // where DOS's own break-key hook is entered
  // Set from a signal handler or another thread, through the break interrupt.
  std::atomic<int> break_pending_{0};
};
