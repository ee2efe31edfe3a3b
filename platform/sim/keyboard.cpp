#include <cstdlib>

#include "platform/named_keys.h"
#include "sim/simulated_pc.h"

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

BiosKey SimulatedPc::dequeue_key() {
  const MemoryView m = view();
  const uint16_t head = m.word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_HEAD);
  const BiosKey key = m.word(BIOS_DATA_SEGMENT, head);
  m.set_word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_HEAD, next_slot(head));
  return key;
}

// 16h/00h. An empty buffer shows the screen and asks the host to wait for
// input. A machine with no host to ask, or one whose input will never give
// a key, has no way on: it stops, as with a terminate that returns.
BiosKey SimulatedPc::get_keystroke() {
  while (keys_in_buffer() == 0) {
    if (hooks_.present) hooks_.present(hooks_.context);
    if (!hooks_.wait_for_key || !hooks_.wait_for_key(hooks_.context)) std::abort();
  }
  const BiosKey key = dequeue_key();
  observe(MachineEvent::KEY_READ);
  return key;
}

// 16h/01h
bool SimulatedPc::key_available() {
  observe(MachineEvent::KEY_CHECK);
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
