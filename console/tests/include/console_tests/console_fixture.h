#pragma once
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console_operations.h"
#include "frame/frame.h"
#include "frame/run_error_codes.h"
#include "sim/simulated_pc.h"
#include "sim_testing/pc_script.h"
#include "sim_testing/screen_text.h"
#include "sim_testing/simulated_dos.h"
#include "sim_testing/simulated_exit.h"

// What the DOS break interrupt saw when check_break raised it.
struct BreakRecord {
  SimulatedPc* pc = nullptr;
  SimulatedDos* dos = nullptr;
  int raised = 0;
  ScreenPos cursor{};
  std::string screen;
};

// Stands for the frame's break handler: records, then ends the process.
inline void record_break(void* context, InterruptFrame&) {
  auto& record = *static_cast<BreakRecord*>(context);
  ++record.raised;
  record.cursor = record.pc->cursor();
  record.screen = screen_text(*record.pc);
  record.screen.erase(record.screen.find_last_not_of('\n') + 1);  // the rows below
  record.dos->terminate(EXIT_BREAK);
}

// A fresh simulated PC with the console on it, driven through the standard
// channels as the program drives them.
struct ConsoleFixture {
  SimulatedPc pc;
  PcScript script;
  SimulatedDos dos;
  Platform platform;
  Frame frame;
  Console console;
  BreakRecord break_record;

  explicit ConsoleFixture(MachineConfig config = {})
      : pc(std::move(config)), script(pc), dos(pc), platform{dos, pc, pc} {
    frame.dos = &dos;
    break_record.pc = &pc;
    break_record.dos = &dos;
  }

  void start() { console_startup(console, platform, frame); }
  void start_cleared() {
    start();
    clear_screen(console);
  }

  void record_breaks() { dos.set_vector(0x23, dos.entry_point(record_break, &break_record)); }

  // Through std_output's flush slot, in buffer-sized pieces.
  void write(std::string_view text) {
    TextChannel& out = frame.std_output;
    do {
      const size_t piece = std::min<size_t>(text.size(), out.buffer_size - 1u);
      std::memcpy(out.buffer_ptr, text.data(), piece);
      out.buffer_pos = static_cast<uint16_t>(piece);
      out.flush_fn.call(out, out.flush_fn.driver);
      text.remove_prefix(piece);
    } while (!text.empty());
  }

  // Through std_input's in/out slot, as get_char calls it.
  uint16_t read_line() {
    TextChannel& in = frame.std_input;
    return in.inout_fn.call(in, in.inout_fn.driver);
  }
  std::string line() const {
    const TextChannel& in = frame.std_input;
    return std::string(reinterpret_cast<const char*>(in.buffer_ptr), in.buffer_end);
  }

  std::string row(int r) const {
    std::string text = row_text(pc, r);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  std::vector<std::string> rows() const {
    std::vector<std::string> all;
    for (int r = 0; r < pc.rows(); ++r) all.push_back(row(r));
    return all;
  }
};

// Row and column, for comparing cursors in expectations.
using RowColumn = std::pair<int, int>;
inline RowColumn at(ScreenPos cursor) { return {cursor.row, cursor.column}; }

// Keys by their character codes, with no scan code; enough for the editor,
// which acts on the character code alone.
inline std::vector<BiosKey> text_keys(std::string_view text) {
  std::vector<BiosKey> keys;
  for (char c : text) keys.push_back(static_cast<uint8_t>(c));
  return keys;
}
