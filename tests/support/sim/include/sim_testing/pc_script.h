#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "sim/simulated_pc.h"
#include "sim_testing/machine_counters.h"

// When a scripted break key press happens.
enum class BreakAt : uint8_t {
  KEY_READ,    // after the k-th key removed by 16h/00h
  KEY_WAIT,    // when 16h/00h finds the buffer empty for the k-th time
  VIDEO_CALL,  // after the k-th 10h service call
  PRESENT,     // after the k-th write of the 6845 cursor low byte
};

// The test's side of a simulated PC, attached through the seams a host
// uses: a keyboard of keys typed ahead, fed into the BIOS buffer as it
// drains (the wait and poll hooks, and each key read); the break key
// pressed at a scripted event; and the counts and log of the machine's use
// (its observer). A key read that finds nothing typed ahead ends the run:
// SimulatedExit with KEYS_EXHAUSTED. A test that sets hooks of its own
// after this keeps the counts and the breaks, and answers the waits itself.
class PcScript {
 public:
  explicit PcScript(SimulatedPc& pc);
  ~PcScript();
  PcScript(const PcScript&) = delete;
  PcScript& operator=(const PcScript&) = delete;

  void type_keys(const std::vector<BiosKey>& keys);
  void type_text(std::string_view text);  // US layout
  void type_line(std::string_view text);  // the text, then Enter
  size_t keys_typed_ahead() const { return typed_ahead_.size(); }

  // Press the break key once, at the k-th event of that kind (k from 1),
  // counted from now.
  void schedule_break(BreakAt event, uint32_t k);

  const MachineCounters& counters() const { return counters_; }

 private:
  static void note(void* context, const MachineNote& note);
  static bool wait_for_key(void* context);
  static void poll_keys(void* context);
  void feed_buffer();
  void note_event(BreakAt event);

  SimulatedPc& pc_;
  std::deque<BiosKey> typed_ahead_;
  struct ScheduledBreak {
    BreakAt event;
    uint32_t remaining;
  };
  std::vector<ScheduledBreak> scheduled_breaks_;
  MachineCounters counters_;
};
