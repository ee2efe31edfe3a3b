#include "sim/simulated_pc.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

uint8_t clamp_size(uint8_t value) { return value == 0 ? 1 : value; }

// The first machine's memory: zero-initialised, so it needs no allocation at
// start. Handed out once and never again, since a machine may write all of it.
// With GCC on x86-64 it goes to the large-data section, after every other
// zero-initialised variable, so that the small ones keep sharing the pages
// of the initialised data instead of each costing a fault of its own.
#if defined(__x86_64__) && defined(__ELF__) && !defined(__clang__)
#define LARGE_ZERO_DATA __attribute__((section(".lbss")))
#else
#define LARGE_ZERO_DATA
#endif
alignas(4096) LARGE_ZERO_DATA uint8_t g_first_memory[REAL_MODE_MEMORY_SIZE];
std::atomic<bool> g_first_memory_taken{false};

uint8_t* zeroed_memory() {
  if (!g_first_memory_taken.exchange(true)) return g_first_memory;
  return static_cast<uint8_t*>(std::calloc(REAL_MODE_MEMORY_SIZE, 1));
}

}  // namespace

void SimulatedPc::FreeMemory::operator()(uint8_t* bytes) const {
  if (bytes != g_first_memory) std::free(bytes);
}

SimulatedPc::SimulatedPc(MachineConfig config)
    : config_(std::move(config)), memory_(zeroed_memory()) {
  if (!memory_) std::abort();
  config_.columns = clamp_size(config_.columns);
  config_.rows = clamp_size(config_.rows);
  rows_ = config_.rows;
  // A screen taller than 25 rows can only be an EGA or VGA's.
  display_ = config_.rows > 25 ? DisplayType::EGA_VGA : config_.display;
  install_default_vectors();
  fill_start_state();
}

void SimulatedPc::fill_start_state() {
  const MemoryView m = view();
  const uint8_t mode = config_.start_mode & 0x7F;
  uint8_t control = 0;
  if (display_ == DisplayType::EGA_VGA) {
    control = EGA_CONTROL_DEFAULT;
    if (config_.start_mode & 0x80) control |= EGA_CONTROL_NO_CLEAR;
  }
  m.set_byte(BIOS_DATA_SEGMENT, BDA_EGA_CONTROL, control);
  m.set_byte(BIOS_DATA_SEGMENT, BDA_VIDEO_MODE, mode);
  set_text_geometry(mode);
  m.set_word(BIOS_DATA_SEGMENT, BDA_CURSOR_SHAPE, 0x0607);

  fill_cells(0, uint32_t{rows_} * columns(), {' ', config_.start_attribute});

  m.set_word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_START, BDA_KEYBOARD_BUFFER);
  m.set_word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_END, KEYBOARD_BUFFER_END);
  m.set_word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_HEAD, BDA_KEYBOARD_BUFFER);
  m.set_word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_TAIL, BDA_KEYBOARD_BUFFER);

  m.set_word(BIOS_DATA_SEGMENT, BDA_TIMER_TICKS, static_cast<uint16_t>(config_.timer.start_ticks));
  m.set_word(BIOS_DATA_SEGMENT, BDA_TIMER_TICKS + 2,
             static_cast<uint16_t>(config_.timer.start_ticks >> 16));
  timer_reads_left_ = config_.timer.first_change_after;

  // The prefix DOS built: INT 20h at its start, then the top of memory.
  m.set_byte(config_.psp_segment, 0, 0xCD);
  m.set_byte(config_.psp_segment, 1, 0x20);
  m.set_word(config_.psp_segment, PSP_MEMORY_TOP, config_.memory_top);
}

// The BIOS data area entries that a mode's screen size sets.
void SimulatedPc::set_text_geometry(uint8_t mode) {
  const MemoryView m = view();
  uint16_t columns = config_.columns;
  if (mode <= 1 || mode == 4 || mode == 5 || mode == 0x0D || mode == 0x13) columns = 40;
  else if (!is_text_mode(mode)) columns = 80;
  m.set_word(BIOS_DATA_SEGMENT, BDA_COLUMNS, columns);
  const uint32_t bytes = uint32_t{columns} * rows_ * 2;
  m.set_word(BIOS_DATA_SEGMENT, BDA_PAGE_SIZE, static_cast<uint16_t>((bytes + 0xFF) & ~0xFFu));
  m.set_word(BIOS_DATA_SEGMENT, BDA_CURSOR_PAGE0, 0);
  m.set_byte(BIOS_DATA_SEGMENT, BDA_ACTIVE_PAGE, 0);
  m.set_word(BIOS_DATA_SEGMENT, BDA_CRTC_PORT, mode == 7 ? MONO_CRTC_PORT : COLOUR_CRTC_PORT);
  m.set_byte(BIOS_DATA_SEGMENT, BDA_ROWS_MINUS_ONE,
             display_ == DisplayType::EGA_VGA ? static_cast<uint8_t>(rows_ - 1) : 0);
  crtc_[CRTC_CURSOR_HIGH] = 0;
  crtc_[CRTC_CURSOR_LOW] = 0;
}

void SimulatedPc::notify(MachineEvent event, uint8_t value, uint16_t port, FarPtr where) {
  observer_.note(observer_.context, MachineNote{event, value, port, where});
}

uint8_t SimulatedPc::columns() const {
  return static_cast<uint8_t>(view().word(BIOS_DATA_SEGMENT, BDA_COLUMNS));
}

uint16_t SimulatedPc::video_segment() const {
  const uint8_t mode = view().byte(BIOS_DATA_SEGMENT, BDA_VIDEO_MODE);
  return is_text_mode(mode) ? text_video_segment(mode) : GRAPHICS_VIDEO_SEGMENT;
}

// Screens wider or taller than 64 KiB of cells run on past the segment.
// Every cell that a row and a column of 8 bits name, and a run of 09h's
// 65535 cells from the last of them, lie inside the byte array, whatever
// the cursor holds.
static_assert(linear_address(COLOUR_VIDEO_SEGMENT, 0) + 2 * (255 * 255 + 255 + 0xFFFF) <=
              REAL_MODE_MEMORY_SIZE);

uint8_t* SimulatedPc::cell_address(int row, int column) const {
  const uint32_t index = uint32_t(row) * columns() + uint32_t(column);
  return memory_.get() + linear_address(video_segment(), 0) + 2 * index;
}

CharacterAttribute SimulatedPc::cell(int row, int column) const {
  const uint8_t* p = cell_address(row, column);
  return {p[0], p[1]};
}

void SimulatedPc::fill_cells(uint32_t first, uint32_t count, CharacterAttribute value) {
  store_cells(cell_address(0, 0) + 2 * size_t{first}, count, value);
}

// The cell in a register, four cells a store.
void SimulatedPc::store_cells(uint8_t* at, size_t count, CharacterAttribute value) {
  const uint16_t cell = static_cast<uint16_t>(value.character | value.attribute << 8);
  const uint64_t four = cell * uint64_t{0x0001000100010001};
  for (; count >= 4; count -= 4, at += 8) store_little_endian(at, four);
  for (; count > 0; --count, at += 2) store_little_endian(at, cell);
}

void SimulatedPc::set_cell(int row, int column, CharacterAttribute value) {
  uint8_t* p = cell_address(row, column);
  p[0] = value.character;
  p[1] = value.attribute;
}

ScreenPos SimulatedPc::cursor() const {
  return screen_pos_from_word(view().word(BIOS_DATA_SEGMENT, BDA_CURSOR_PAGE0));
}

void SimulatedPc::put_cursor(ScreenPos position) {
  view().set_word(BIOS_DATA_SEGMENT, BDA_CURSOR_PAGE0, screen_pos_word(position));
  const uint16_t location = static_cast<uint16_t>(position.row * columns() + position.column);
  crtc_[CRTC_CURSOR_HIGH] = static_cast<uint8_t>(location >> 8);
  crtc_[CRTC_CURSOR_LOW] = static_cast<uint8_t>(location);
  if (hooks_.cursor_set) hooks_.cursor_set(hooks_.context, position);
}
