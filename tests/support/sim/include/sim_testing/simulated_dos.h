#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/pc_dos.h"
#include "sim/simulated_pc.h"

inline constexpr int SIM_HANDLE_COUNT = 20;

// The stack a fresh program has left, as the simulated machine reports it:
// the 16 KiB its image declares.
inline constexpr size_t SIM_STACK_LEFT = 16384;

// How a test measures the stack instead: the bytes left below `stack_pointer`.
struct StackMeasure {
  size_t (*measure)(void* context, const void* stack_pointer) = nullptr;
  void* context = nullptr;
};

struct SimHandle {
  bool open = false;
  uint16_t device_information = 0;
  std::vector<uint8_t> input;  // what 3Fh reads, from input_pos on
  size_t input_pos = 0;
  std::vector<uint8_t> output;  // what 40h wrote
};

// One DOS call as the program made it.
struct DosCall {
  uint8_t function = 0;
  uint16_t handle = 0;   // 3Eh, 3Fh, 40h, 44h
  uint16_t count = 0;    // 3Fh, 40h: bytes asked for
  uint8_t number = 0;    // 25h/35h vector, 06h character, 4Ch exit code
  FarPtr vector{};       // 25h: the handler set; 35h: the one given back
  DosResult result{};
};

struct InjectedFailure {
  enum class Kind : uint8_t { ERROR, SHORT_WRITE, CRITICAL, BREAK };
  uint8_t function = 0;
  Kind kind = Kind::ERROR;
  uint16_t value = 0;  // the error code, the bytes a short write takes, the critical code
  uint32_t times = 1;
};

// DOS over a SimulatedPc, for tests: the hosts' PcDos over a device whose
// handles 0..4 are buffers, with injectable failures; every call recorded,
// the device's as it takes them, and the vector and verify calls, which are
// the PcDos's own, on their way to it.
class SimulatedDos final : public Dos {
 public:
  explicit SimulatedDos(SimulatedPc& pc);
  SimulatedDos(const SimulatedDos&) = delete;
  SimulatedDos& operator=(const SimulatedDos&) = delete;

  FarPtr get_vector(uint8_t number) override;
  void set_vector(uint8_t number, FarPtr handler) override;
  void direct_console_output(uint8_t character) override { dos_.direct_console_output(character); }
  [[noreturn]] void terminate(uint8_t exit_code) override { dos_.terminate(exit_code); }
  uint8_t get_verify_state() override;
  DosResult get_device_information(uint16_t handle) override {
    return dos_.get_device_information(handle);
  }
  DosResult read_handle(uint16_t handle, uint8_t* buffer, uint16_t count) override {
    return dos_.read_handle(handle, buffer, count);
  }
  DosResult write_handle(uint16_t handle, const uint8_t* buffer, uint16_t count) override {
    return dos_.write_handle(handle, buffer, count);
  }
  DosResult close_handle(uint16_t handle) override { return dos_.close_handle(handle); }
  uint16_t psp_segment() override { return dos_.psp_segment(); }
  uint16_t memory_top() override { return dos_.memory_top(); }
  size_t stack_left(const void* stack_pointer) override { return dos_.stack_left(stack_pointer); }
  FarPtr entry_point(InterruptHandler handler, void* context) override {
    return dos_.entry_point(handler, context);
  }
  void raise_interrupt(InterruptFrame& frame) override { dos_.raise_interrupt(frame); }

  SimulatedPc& pc() const { return dos_.pc(); }

  // Test set-up.
  SimHandle& handle(uint16_t number) { return handles_.at(number); }
  void set_input(uint16_t handle, std::string_view bytes);
  void open_file_handle(uint16_t number);  // a file, for 3Eh tests above 4
  // 06h also goes through the BIOS teletype onto the screen (standard output
  // is the console device); on by default.
  void set_stdout_is_console(bool on) { stdout_is_console_ = on; }
  // The next `times` calls of `function` fail with `error`.
  void fail_next(uint8_t function, uint16_t error, uint32_t times = 1);
  // The next write (40h) takes at most `bytes` bytes.
  void short_write_next(uint16_t bytes, uint32_t times = 1);
  // The next call of `function` enters vector 24h with `critical_code` and
  // returns failed with the code the handler gives back.
  void critical_error_next(uint8_t function, uint8_t critical_code, uint32_t times = 1);
  // DOS finds the break key pressed during the next call of `function` (a
  // handle function) and raises interrupt 23h before doing it; should the
  // handler return, the call goes on.
  void break_during_next(uint8_t function);
  // The stack left from now on, whatever the stack pointer.
  void set_stack_left(size_t bytes) { stack_left_ = bytes; stack_measure_ = {}; }
  // Or measured by `measure` at each call (a host's measurement under test).
  void measure_stack_with(StackMeasure measure) { stack_measure_ = measure; }
  // What 4Ch does after recording the code: by default throw SimulatedExit.
  void set_exit_action(void* context, void (*action)(void*, uint8_t));  // must not return

  // Test readings.
  const std::vector<DosCall>& calls() const { return calls_; }
  size_t count_calls(uint8_t function) const;
  std::string output_text(uint16_t handle) const;
  const std::string& console_output() const { return console_output_; }  // 06h
  bool terminated() const { return terminated_; }
  uint8_t exit_code() const { return exit_code_; }

 private:
  // The device under the PcDos.
  static DosDevice device(SimulatedDos& dos);
  static SimulatedDos& of(void* context);
  void device_console_output(uint8_t character);
  [[noreturn]] void device_terminate(uint8_t exit_code);
  DosResult device_information(uint16_t handle);
  DosResult device_read(uint16_t handle, uint8_t* buffer, uint16_t count);
  DosResult device_write(uint16_t handle, const uint8_t* buffer, uint16_t count);
  DosResult device_close(uint16_t handle);
  size_t device_stack_left(const void* stack_pointer);

  bool take_injection(uint8_t function, InjectedFailure::Kind kind, uint16_t& value);
  bool injected_failure(uint8_t function, DosResult& result);
  DosResult record(DosCall call);
  bool valid_open(uint16_t handle) const;

  std::array<SimHandle, SIM_HANDLE_COUNT> handles_{};
  std::vector<InjectedFailure> injections_;
  std::vector<DosCall> calls_;
  std::string console_output_;
  bool stdout_is_console_ = true;
  size_t stack_left_ = SIM_STACK_LEFT;
  StackMeasure stack_measure_{};
  bool terminated_ = false;
  uint8_t exit_code_ = 0;
  void* exit_context_ = nullptr;
  void (*exit_action_)(void*, uint8_t) = nullptr;
  PcDos dos_;  // last: it binds the machine to this device
};
