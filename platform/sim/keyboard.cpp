#include "simulated_exit.h"
#include "simulated_pc.h"
#include "us_layout.h"

// The BIOS keyboard buffer: a ring of 16 words at 0040:001E, head and tail
// as offsets in segment 0040h; one slot stays free, so it holds 15 keys.

namespace {

uint16_t next_slot(uint16_t offset) {
  offset = static_cast<uint16_t>(offset + 2);
  return offset >= KEYBOARD_BUFFER_END ? BDA_KEYBOARD_BUFFER : offset;
}

}  // namespace

bool SimulatedPc::push_key(BiosKey key) {
  const MemoryView m = view();
  const uint16_t tail = m.word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_TAIL);
  const uint16_t next = next_slot(tail);
  if (next == m.word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_HEAD)) return false;
  m.set_word(BIOS_DATA_SEGMENT, tail, key);
  m.set_word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_TAIL, next);
  return true;
}

int SimulatedPc::keys_in_buffer() const {
  const MemoryView m = view();
  const int head = m.word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_HEAD);
  const int tail = m.word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_TAIL);
  const int slots = (KEYBOARD_BUFFER_END - BDA_KEYBOARD_BUFFER) / 2;
  return ((tail - head) / 2 + slots) % slots;
}

void SimulatedPc::flush_key_buffer() {
  const MemoryView m = view();
  m.set_word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_HEAD, m.word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_TAIL));
}

BiosKey SimulatedPc::take_key() {
  const MemoryView m = view();
  const uint16_t head = m.word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_HEAD);
  const BiosKey key = m.word(BIOS_DATA_SEGMENT, head);
  m.set_word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_HEAD, next_slot(head));
  return key;
}

void SimulatedPc::feed_buffer() {
  while (!typed_ahead_.empty() && push_key(typed_ahead_.front())) typed_ahead_.pop_front();
}

void SimulatedPc::type_keys(const std::vector<BiosKey>& keys) {
  typed_ahead_.insert(typed_ahead_.end(), keys.begin(), keys.end());
  feed_buffer();
}

void SimulatedPc::type_text(std::string_view text) {
  for (char c : text) typed_ahead_.push_back(us_key_for(static_cast<uint8_t>(c)));
  feed_buffer();
}

void SimulatedPc::type_line(std::string_view text) {
  type_text(text);
  type_keys({KEY_ENTER});
}

// 16h/00h. An empty buffer asks the host to wait for input; with no host,
// or a host whose input has ended, a scripted run has no keys left and the
// simulated process ends.
BiosKey SimulatedPc::get_keystroke() {
  feed_buffer();
  while (keys_in_buffer() == 0) {
    note_event(BreakAt::KEY_WAIT);
    feed_buffer();
    if (keys_in_buffer() != 0) break;
    if (hooks_.present) hooks_.present(hooks_.context);
    if (!hooks_.wait_for_key || !hooks_.wait_for_key(hooks_.context)) {
      throw SimulatedExit{0, ExitKind::KEYS_EXHAUSTED};
    }
  }
  const BiosKey key = take_key();
  feed_buffer();
  ++counters_.key_reads;
  note_event(BreakAt::KEY_READ);
  return key;
}

// 16h/01h
bool SimulatedPc::key_available() {
  ++counters_.key_checks;
  feed_buffer();
  if (keys_in_buffer() == 0 && hooks_.poll_keys) hooks_.poll_keys(hooks_.context);
  return keys_in_buffer() != 0;
}

void SimulatedPc::raise_break_interrupt() {
  InterruptFrame frame{};
  frame.number = 0x1B;
  raise_interrupt(frame);
}

// As the BIOS does: the buffer is emptied and the break key put in.
void SimulatedPc::store_break_key() {
  const MemoryView m = view();
  m.set_byte(BIOS_DATA_SEGMENT, BDA_BREAK_FLAG,
             static_cast<uint8_t>(m.byte(BIOS_DATA_SEGMENT, BDA_BREAK_FLAG) | 0x80));
  flush_key_buffer();
  push_key(KEY_BREAK);
}

void SimulatedPc::press_break() {
  raise_break_interrupt();
  store_break_key();
}

void SimulatedPc::schedule_break(BreakAt event, uint32_t k) {
  scheduled_breaks_.push_back({event, k});
}

void SimulatedPc::note_event(BreakAt event) {
  for (size_t i = 0; i < scheduled_breaks_.size(); ++i) {
    ScheduledBreak& scheduled = scheduled_breaks_[i];
    if (scheduled.event != event || scheduled.remaining == 0) continue;
    if (--scheduled.remaining == 0) press_break();
  }
}
