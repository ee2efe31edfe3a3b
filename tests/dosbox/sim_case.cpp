/*
 * Replays a case's calls on a simulated PC and lays the outcome out as the dump a DOS program
 * would write. Calls run in order, and those that return registers append them to the record at
 * the front of the dump; capture then adds the cursor registers, BIOS data area and video memory
 * as the last call left them. PC, DOS and dump are made anew for each case, so nothing carries
 * over.
 */
#include "dosbox_tests/sim_case.h"

#include <algorithm>
#include <cstring>

#include "dosbox_tests/dump_layout.h"
#include "sim/simulated_pc.h"
#include "sim_testing/simulated_dos.h"

namespace {

// Only borrows its three members; run_on_simulated_pc owns them.
struct Run {
  SimulatedPc& pc;
  SimulatedDos& dos;
  std::vector<uint8_t>& dump;

  void keep(uint8_t value) {
    // dump[0] is both the count and the next free slot. Values past the 64th are dropped, since
    // the next byte would overwrite the cursor location at index 65.
    if (dump[0] == DUMP_RECORD_CAPACITY) return;
    dump[1 + dump[0]] = value;
    ++dump[0];
  }
  // The mode's text segment, as dump.inc's video_segment finds it.
  uint8_t* video() const {
    // Looked up at each use, because a mode set among the calls can change the segment.
    const uint8_t mode = pc.view().byte(BIOS_DATA_SEGMENT, BDA_VIDEO_MODE);
    return pc.memory() + linear_address(text_video_segment(mode), 0);
  }
};

// Cell 85 is row 1, column 5, and gets character 35h with attribute 2.
void fill_pattern(uint8_t* video) {
  for (size_t cell = 0; cell < DUMP_VIDEO_BYTES / 2; ++cell) {
    video[2 * cell] = static_cast<uint8_t>(0x30 + cell % PATTERN_COLUMNS);
    video[2 * cell + 1] = static_cast<uint8_t>(1 + cell / PATTERN_COLUMNS);
  }
}

void make_call(Run& run, const ServiceCall& call) {
  SimulatedPc& pc = run.pc;
  switch (call.kind) {
    case CallKind::SET_VIDEO_MODE:
      pc.set_mode(call.a);
      break;
    case CallKind::SET_CURSOR_POSITION:
      pc.set_cursor_position({.column = call.b, .row = call.a});
      break;
    case CallKind::READ_CURSOR_POSITION: {
      const ScreenPos at = pc.read_cursor_position();
      // Row goes before column, the order in which the register names are listed; swapped, each
      // value would be reported under the other's name.
      run.keep(at.row);
      run.keep(at.column);
      break;
    }
    case CallKind::SCROLL_WINDOW_UP:
      pc.scroll_window_up(call.a, call.b, call.c, call.d, call.e, call.f);
      break;
    case CallKind::READ_CHARACTER_ATTRIBUTE: {
      const CharacterAttribute cell = pc.read_character_attribute();
      run.keep(cell.character);
      run.keep(cell.attribute);
      break;
    }
    case CallKind::WRITE_CHARACTER_ATTRIBUTE:
      pc.write_character_attribute(call.a, call.b, call.count);
      break;
    case CallKind::TELETYPE_OUTPUT:
      pc.teletype_output(call.a);
      break;
    case CallKind::READ_VIDEO_MODE: {
      const VideoModeInfo info = pc.read_video_mode();
      run.keep(info.mode);
      run.keep(info.columns);
      break;
    }
    case CallKind::READ_FONT_INFORMATION:
      run.keep(pc.read_font_information(call.a));
      break;
    case CallKind::DIRECT_CONSOLE_OUTPUT:
      run.dos.direct_console_output(call.a);
      break;
    case CallKind::FILL_PATTERN:
      fill_pattern(run.video());
      break;
  }
}

// As the program's `finish` reads them: the cursor registers through the
// controller's ports, then plain copies.
void capture(Run& run) {
  SimulatedPc& pc = run.pc;
  const MemoryView m = pc.view();
  const uint16_t port = m.word(BIOS_DATA_SEGMENT, BDA_CRTC_PORT);
  // The controller's registers share one data port, so each read needs its register selected
  // first.
  pc.port_out(port, CRTC_CURSOR_HIGH);
  run.dump[DUMP_CRTC_AT] = pc.port_in(static_cast<uint16_t>(port + CRTC_DATA_OFFSET));
  pc.port_out(port, CRTC_CURSOR_LOW);
  run.dump[DUMP_CRTC_AT + 1] = pc.port_in(static_cast<uint16_t>(port + CRTC_DATA_OFFSET));
  std::memcpy(&run.dump[DUMP_BDA_AT], m.at(BIOS_DATA_SEGMENT, DUMP_BDA_FIRST), DUMP_BDA_BYTES);
  std::memcpy(&run.dump[DUMP_VIDEO_AT], run.video(), DUMP_VIDEO_BYTES);
}

}  // namespace

std::vector<uint8_t> run_on_simulated_pc(const CrossCheckCase& c) {
  MachineConfig config;
  config.columns = 80;
  config.rows = 25;
  config.display = DisplayType::EGA_VGA;
  SimulatedPc pc(config);
  SimulatedDos dos(pc);
  // Zero filling starts the register count at 0, which keep() relies on.
  std::vector<uint8_t> dump(DUMP_BYTES, 0);
  Run run{pc, dos, dump};
  for (const ServiceCall& call : c.calls) make_call(run, call);
  capture(run);
  return dump;
}
