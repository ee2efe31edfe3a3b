/*
 * Connects a script to a machine through its hooks and its observer. Typed keys queue in
 * typed_ahead_, and feed_buffer moves them into the BIOS buffer when they are typed and again at
 * each poll, key read, key check and wait. The observer's notes arrive in note, which keeps the
 * counters and passes video calls, key reads and presents on to note_event; wait_for_key reports
 * the waits itself. note_event counts the scheduled breaks down and presses the key when one falls
 * due.
 */
#include "sim_testing/pc_script.h"

#include "platform/named_keys.h"
#include "sim/us_layout.h"
#include "sim_testing/simulated_exit.h"

PcScript::PcScript(SimulatedPc& pc) : pc_(pc) {
  counters_.port_writes.reserve(256);
  HostHooks hooks;
  hooks.context = this;
  hooks.wait_for_key = &PcScript::wait_for_key;
  hooks.poll_keys = &PcScript::poll_keys;
  pc_.set_hooks(hooks);
  pc_.set_observer(MachineObserver{this, &PcScript::note});
}

// The machine holds a raw pointer to this script in both its hooks and its observer, so both are
// cleared before the script goes.
PcScript::~PcScript() {
  pc_.set_observer(MachineObserver{});
  pc_.set_hooks(HostHooks{});
}

// A key leaves the queue only once push_key has taken it, so a refused key stays in front and the
// order holds.
void PcScript::feed_buffer() {
  while (!typed_ahead_.empty() && pc_.push_key(typed_ahead_.front())) typed_ahead_.pop_front();
}

void PcScript::type_keys(const std::vector<BiosKey>& keys) {
  typed_ahead_.insert(typed_ahead_.end(), keys.begin(), keys.end());
  feed_buffer();
}

void PcScript::type_text(std::string_view text) {
  for (char c : text) typed_ahead_.push_back(us_key_for(static_cast<uint8_t>(c)));
  feed_buffer();
}

void PcScript::type_line(std::string_view text) {
  type_text(text);
  type_keys({KEY_ENTER});
}

void PcScript::schedule_break(BreakAt event, uint32_t k) {
  scheduled_breaks_.push_back({event, k});
}

// Spent entries stay in the list with remaining at 0 and are skipped, so each break is pressed
// once. With k = 3, two events only count down and the third presses. The loop goes by index and
// leaves the reference alone after press_break, so a break scheduled meanwhile may grow the
// vector.
void PcScript::note_event(BreakAt event) {
  for (size_t i = 0; i < scheduled_breaks_.size(); ++i) {
    ScheduledBreak& scheduled = scheduled_breaks_[i];
    if (scheduled.event != event || scheduled.remaining == 0) continue;
    if (--scheduled.remaining == 0) pc_.press_break();
  }
}

// The buffer found empty: a break due now wakes the read, else the keys
// typed ahead do; with neither the script is done.
bool PcScript::wait_for_key(void* context) {
  auto& script = *static_cast<PcScript*>(context);
  script.note_event(BreakAt::KEY_WAIT);
  script.feed_buffer();
  if (script.pc_.keys_in_buffer() != 0) return true;
  throw SimulatedExit{0, ExitKind::KEYS_EXHAUSTED};
}

void PcScript::poll_keys(void* context) { static_cast<PcScript*>(context)->feed_buffer(); }

void PcScript::note(void* context, const MachineNote& note) {
  auto& script = *static_cast<PcScript*>(context);
  MachineCounters& c = script.counters_;
  switch (note.event) {
    case MachineEvent::VIDEO_CALL:
      ++c.service_calls[note.value];
      ++c.video_calls_total;
      script.note_event(BreakAt::VIDEO_CALL);
      return;
    case MachineEvent::PORT_WRITE:
      ++c.port_write_count;
      if (c.port_writes.size() < PORT_LOG_CAPACITY) c.port_writes.push_back({note.port, note.value});
      return;
    case MachineEvent::STATUS_READ:
      ++c.status_reads;
      return;
    case MachineEvent::INTERRUPTS_OFF:
      ++c.cli_count;
      c.interrupts_enabled = false;
      return;
    case MachineEvent::INTERRUPTS_ON:
      ++c.sti_count;
      c.interrupts_enabled = true;
      return;
    case MachineEvent::TIMER_READ:
      ++c.timer_reads;
      return;
    case MachineEvent::KEY_READ:
      // The typist keeps the buffer full before a break due now empties it.
      script.feed_buffer();
      ++c.key_reads;
      script.note_event(BreakAt::KEY_READ);
      return;
    case MachineEvent::KEY_CHECK:
      ++c.key_checks;
      script.feed_buffer();
      return;
    case MachineEvent::BELL:
      ++c.bells;
      return;
    case MachineEvent::PRESENT:
      ++c.presents;
      script.note_event(BreakAt::PRESENT);
      return;
    case MachineEvent::INTERRUPT:
      c.interrupts_raised[note.value].fetch_add(1, std::memory_order_relaxed);
      return;
    case MachineEvent::UNKNOWN_ENTRY:
      c.unknown_entries.fetch_add(1, std::memory_order_relaxed);
      c.last_unknown_entry = note.where;
      return;
    case MachineEvent::UNBOUND_ENDING:
      ++c.unbound_endings;
      return;
  }
}
