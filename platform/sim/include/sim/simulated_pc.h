#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/far_ptr.h"
#include "platform/interrupts.h"
#include "platform/keyboard_bios.h"
#include "platform/real_mode_memory.h"
#include "platform/video_bios.h"
#include "sim/machine_layout.h"
#include "sim/machine_observer.h"

enum class DisplayType : uint8_t {
  NONE,     // no font-information service: 11h/30h leaves DL alone
  EGA_VGA,  // 11h/30h answers with the last row
};

// How the tick counter advances with the reads made of it. The first read
// after start sees the start value and the counter changes after
// `first_change_after` further reads; from then on every value is seen by
// one read that finds it new and `unchanged_reads` reads after it.
struct TimerConfig {
  uint32_t first_change_after = 1;
  uint32_t unchanged_reads = 1000;
  uint32_t start_ticks = 0;
};

inline constexpr uint32_t TIMER_NEVER_CHANGES = 0xFFFFFFFF;

// The fewest rows a host gives the screen it draws: one row's font answer
// (rows - 1 = 0) would read as "no EGA/VGA", and 25 rows.
inline constexpr uint8_t MIN_HOST_ROWS = 2;

struct MachineConfig {
  uint8_t columns = 80;  // 1..255
  uint8_t rows = 25;     // 1..255
  DisplayType display = DisplayType::EGA_VGA;
  // The mode as the BIOS reports it at start; bit 7 is the "memory not
  // cleared" flag an EGA/VGA keeps in 0040:0087 (a reported 83h is mode 3).
  uint8_t start_mode = 3;
  uint8_t start_attribute = 0x07;
  TimerConfig timer;
  uint16_t psp_segment = DEFAULT_PSP_SEGMENT;
  uint16_t memory_top = DEFAULT_MEMORY_TOP;
};

struct ScrollRequest {
  uint8_t lines = 0;  // 0: the whole window is cleared
  uint8_t attribute = 0;
  uint8_t top = 0;
  uint8_t left = 0;
  uint8_t bottom = 0;
  uint8_t right = 0;
};

// What the host driving the machine is told or asked. Optional but for the
// wait: a machine asked for a key it cannot get stops, as with any other
// broken binding. None of them is called per character stored on the direct
// video path.
struct HostHooks {
  void* context = nullptr;
  // The 6845 cursor low byte (index 0Fh) was written, i.e. a direct console
  // write ended; and before each wait for a key.
  void (*present)(void* context) = nullptr;
  // 16h/00h found the buffer empty: block until keys can be pushed with
  // push_key, and push them. False means no key will ever come, which the
  // machine cannot answer: a host gives what the end of its input means
  // (the Linux host an Enter) instead.
  bool (*wait_for_key)(void* context) = nullptr;
  // 16h/01h found the buffer empty: push any keys ready now, never block.
  void (*poll_keys)(void* context) = nullptr;
  void (*bell)(void* context) = nullptr;
  // 10h/06h is about to move or clear the window.
  void (*before_scroll)(void* context, const ScrollRequest& request) = nullptr;
  // The BIOS moved the page-0 cursor (02h, or the teletype).
  void (*cursor_set)(void* context, ScreenPos position) = nullptr;
};

// What the machine needs of the DOS that runs on it: DOS's own default
// handlers end the process and write messages through these. `terminate`
// must not return.
struct DosSide {
  void* context = nullptr;
  void (*terminate)(void* context, uint8_t exit_code) = nullptr;
  void (*write_console)(void* context, uint8_t character) = nullptr;
};

// A handler of this system that a far address stands for.
struct EntryRecord {
  FarPtr location{};
  InterruptHandler handler = nullptr;
  std::atomic<void*> context{nullptr};
};

inline constexpr size_t ENTRY_CAPACITY = 32;

// The PC the logic runs on: one real-mode byte array with the vector table,
// the BIOS data area and video memory, the BIOS video and keyboard services,
// a 6845-compatible controller and the tick counter.
class SimulatedPc final : public VideoBios, public KeyboardBios {
 public:
  explicit SimulatedPc(MachineConfig config = {});
  SimulatedPc(const SimulatedPc&) = delete;
  SimulatedPc& operator=(const SimulatedPc&) = delete;

  const MachineConfig& config() const { return config_; }
  MemoryView view() const { return MemoryView{memory_.get()}; }
  void set_hooks(const HostHooks& hooks) { hooks_ = hooks; }
  // Tests watch the machine through this; the hosts leave it empty.
  void set_observer(const MachineObserver& observer) { observer_ = observer; }
  const MachineObserver& observer() const { return observer_; }
  void bind_dos(const DosSide& dos) { dos_ = dos; }

  // VideoBios (interrupt 10h, page 0).
  void set_mode(uint8_t mode) override;                            // 00h
  void set_cursor_position(ScreenPos position) override;           // 02h
  ScreenPos read_cursor_position() override;                       // 03h
  void scroll_window_up(uint8_t lines, uint8_t attribute, uint8_t top,
                        uint8_t left, uint8_t bottom,
                        uint8_t right) override;                   // 06h
  CharacterAttribute read_character_attribute() override;          // 08h
  void write_character_attribute(uint8_t character, uint8_t attribute,
                                 uint16_t count) override;         // 09h
  void teletype_output(uint8_t character) override;                // 0Eh
  VideoModeInfo read_video_mode() override;                        // 0Fh
  uint8_t read_font_information(uint8_t last_row) override;        // 11h/30h
  uint8_t* memory() override { return memory_.get(); }
  void port_out(uint16_t port, uint8_t value) override;
  uint8_t port_in(uint16_t port) override;
  void disable_interrupts() override;
  void enable_interrupts() override;
  uint8_t read_timer_tick_low() override;

  // The BIOS teletype in full (CR, LF, BS, BEL, wrap, whole-screen scroll),
  // for DOS's console output; not counted as a 10h call of the program.
  void teletype(uint8_t character);

  // KeyboardBios (interrupt 16h).
  BiosKey get_keystroke() override;  // 00h
  bool key_available() override;     // 01h

  // Keyboard side for the host. push_key stores into the BIOS buffer (false
  // when its 15 places are taken); it is for the main flow, not a signal
  // handler.
  bool push_key(BiosKey key);
  int keys_in_buffer() const;
  void flush_key_buffer();
  // The PC's break key: interrupt 1Bh through the vector table, then the
  // buffer emptied and the break key's 0000h put in.
  void press_break();
  // The same in two halves: the interrupt is async-signal-safe; the key
  // store is for the main flow.
  void raise_break_interrupt();
  void store_break_key();

  // Vector table and entries of this system.
  FarPtr vector(uint8_t number) const;
  void set_vector(uint8_t number, FarPtr handler);
  FarPtr entry_point(InterruptHandler handler, void* context);
  // Enters what vector frame.number points at. Async-signal-safe: no
  // allocation, no lock.
  void raise_interrupt(InterruptFrame& frame);

  // The screen as the host draws it: the cells of page 0, the BIOS cursor
  // and the size.
  CharacterAttribute cell(int row, int column) const;
  ScreenPos cursor() const;
  uint8_t columns() const;
  uint8_t rows() const { return rows_; }
  uint16_t video_segment() const;

 private:
  void fill_start_state();
  void install_default_vectors();
  void enter_default(uint8_t number, InterruptFrame& frame);
  void end_through_dos(uint8_t exit_code);
  void write_through_dos(std::string_view text);
  uint8_t* cell_address(int row, int column) const;
  void set_cell(int row, int column, CharacterAttribute value);
  void set_text_geometry(uint8_t mode);
  void put_cursor(ScreenPos position);
  void scroll(const ScrollRequest& request);
  // `count` cells from the cell at `first` (row by row) set to `value`.
  void fill_cells(uint32_t first, uint32_t count, CharacterAttribute value);
  // `count` cells from `at` on set to `value`.
  static void store_cells(uint8_t* at, size_t count, CharacterAttribute value);
  // The check inline, the call out of line with its arguments in
  // registers: a machine with no observer pays a branch, and its services
  // no set-up for the call.
  void observe(MachineEvent event, uint8_t value = 0, uint16_t port = 0, FarPtr where = {}) {
    if (__builtin_expect(observer_.note != nullptr, 0)) notify(event, value, port, where);
  }
  [[gnu::noinline, gnu::cold]] void notify(MachineEvent event, uint8_t value, uint16_t port,
                                           FarPtr where);
  BiosKey dequeue_key();

  MachineConfig config_;
  // Zero pages that fault in only where touched, so a machine costs only
  // the pages it uses: the process's first machine takes a static area,
  // every other one its own from calloc.
  struct FreeMemory {
    void operator()(uint8_t* bytes) const;
  };
  std::unique_ptr<uint8_t[], FreeMemory> memory_;
  HostHooks hooks_{};
  MachineObserver observer_{};
  DosSide dos_{};
  uint8_t rows_ = 25;
  DisplayType display_ = DisplayType::EGA_VGA;

  std::array<EntryRecord, ENTRY_CAPACITY> entries_{};
  std::atomic<size_t> entry_count_{0};
  uint32_t synthetic_entries_ = 0;

  std::array<uint8_t, 32> crtc_{};
  uint8_t crtc_index_ = 0;
  bool retrace_ = false;

  uint32_t timer_reads_left_ = 0;
};
