#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/code_location.h"
#include "sim/simulated_pc.h"

namespace {

// The default vector a far address is, or -1.
int default_vector_number(FarPtr location) {
  uint16_t base = 0;
  if (location.segment == BIOS_ROM_SEGMENT) base = BIOS_VECTOR_BASE;
  else if (location.segment == DOS_CODE_SEGMENT) base = DOS_VECTOR_BASE;
  else return -1;
  if (location.offset < base || (location.offset - base) % 4 != 0) return -1;
  const int number = (location.offset - base) / 4;
  if (number > 0xFF || !(default_vector(static_cast<uint8_t>(number)) == location)) return -1;
  return number;
}

constexpr char DIVIDE_MESSAGE[] = "\r\nDivide overflow\r\n";

// The whole table of default vectors as it lies in memory (offset, then
// segment, each low byte first), built once at compile time.
constexpr std::array<uint8_t, 256 * 4> DEFAULT_VECTOR_TABLE = [] {
  std::array<uint8_t, 256 * 4> table{};
  for (size_t n = 0; n < 256; ++n) {
    const FarPtr vector = default_vector(static_cast<uint8_t>(n));
    table[4 * n] = static_cast<uint8_t>(vector.offset);
    table[4 * n + 1] = static_cast<uint8_t>(vector.offset >> 8);
    table[4 * n + 2] = static_cast<uint8_t>(vector.segment);
    table[4 * n + 3] = static_cast<uint8_t>(vector.segment >> 8);
  }
  return table;
}();

}  // namespace

void SimulatedPc::install_default_vectors() {
  std::memcpy(memory_.get(), DEFAULT_VECTOR_TABLE.data(), DEFAULT_VECTOR_TABLE.size());
}

FarPtr SimulatedPc::vector(uint8_t number) const {
  return view().far_ptr(0, static_cast<uint16_t>(number * 4));
}

void SimulatedPc::set_vector(uint8_t number, FarPtr handler) {
  view().set_far_ptr(0, static_cast<uint16_t>(number * 4), handler);
}

// A handler stands at its own code location; should that address be a
// default vector's or another handler's already, it gets a spare one.
FarPtr SimulatedPc::entry_point(InterruptHandler handler, void* context) {
  const size_t count = entry_count_.load(std::memory_order_acquire);
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].handler == handler) {
      entries_[i].context.store(context, std::memory_order_release);
      return entries_[i].location;
    }
  }
  if (count == ENTRY_CAPACITY) return FarPtr{};

  FarPtr location = code_location(reinterpret_cast<const void*>(handler), config_.psp_segment);
  bool taken = default_vector_number(location) >= 0;
  for (size_t i = 0; i < count && !taken; ++i) taken = entries_[i].location == location;
  if (taken) {
    location = FarPtr{static_cast<uint16_t>(synthetic_entries_ * 16), SPARE_ENTRY_SEGMENT};
    ++synthetic_entries_;
  }
  EntryRecord& entry = entries_[count];
  entry.location = location;
  entry.handler = handler;
  entry.context.store(context, std::memory_order_relaxed);
  entry_count_.store(count + 1, std::memory_order_release);
  return location;
}

void SimulatedPc::raise_interrupt(InterruptFrame& frame) {
  observe(MachineEvent::INTERRUPT, frame.number);
  const FarPtr target = vector(frame.number);
  const size_t count = entry_count_.load(std::memory_order_acquire);
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].location == target) {
      entries_[i].handler(entries_[i].context.load(std::memory_order_acquire), frame);
      return;
    }
  }
  const int number = default_vector_number(target);
  if (number >= 0) {
    enter_default(static_cast<uint8_t>(number), frame);
    return;
  }
  observe(MachineEvent::UNKNOWN_ENTRY, 0, 0, target);
}

// What the code behind each default vector does. The frame's number is the
// interrupt raised; `number` is whose default code it reached.
void SimulatedPc::enter_default(uint8_t number, InterruptFrame& frame) {
  switch (number) {
    case 0x00:
      write_through_dos(DIVIDE_MESSAGE);
      end_through_dos(DOS_DIVIDE_EXIT_CODE);
      return;
    case 0x23:
      end_through_dos(DOS_BREAK_EXIT_CODE);
      return;
    case 0x24:
      frame.result = DOS_ERROR_FAIL_ON_INT24;
      return;
    default:
      return;  // IRET
  }
}

void SimulatedPc::end_through_dos(uint8_t exit_code) {
  if (!dos_.terminate) {
    observe(MachineEvent::UNBOUND_ENDING);
    return;
  }
  dos_.terminate(dos_.context, exit_code);
  std::abort();  // a terminate that returns is a broken binding
}

void SimulatedPc::write_through_dos(std::string_view text) {
  if (!dos_.write_console) return;
  for (char c : text) dos_.write_console(dos_.context, static_cast<uint8_t>(c));
}
