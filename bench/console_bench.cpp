// console_write on the simulated PC's 80 x 25 screen, with wrapping and
// scrolling, against copying the same characters into video memory with no
// rules at all.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "bench_support/bench_counters.h"
#include "bench_support/bench_operands.h"
#include "bench_support/bench_run.h"
#include "console/console_operations.h"
#include "frame/frame.h"
#include "platform/platform.h"
#include "platform/real_mode_memory.h"
#include "sim/simulated_pc.h"
#include "sim_testing/simulated_dos.h"

namespace {

constexpr int LINE_COUNT = 2000;
constexpr int LONGEST_LINE = 160;  // half the lines are wider than the window
constexpr uint8_t PRINTABLE_LOW = 0x20;
constexpr uint8_t PRINTABLE_HIGH = 0x7E;

// What one console_write gets: a piece of the text as the channel hands it
// over, at most a buffer full, ending with CR LF at each line end.
struct Piece {
  uint32_t offset;
  uint16_t length;
};

struct LongText {
  std::vector<uint8_t> chars;
  std::vector<Piece> pieces;
};

LongText make_long_text(uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<int> length(0, LONGEST_LINE);
  std::uniform_int_distribution<int> glyph(PRINTABLE_LOW, PRINTABLE_HIGH);
  LongText text;
  for (int line = 0; line < LINE_COUNT; ++line) {
    const auto start = static_cast<uint32_t>(text.chars.size());
    for (int n = length(rng); n > 0; --n) text.chars.push_back(static_cast<uint8_t>(glyph(rng)));
    text.chars.push_back('\r');
    text.chars.push_back('\n');
    // A full buffer is written out as it fills; the line end flushes the rest.
    for (uint32_t at = start; at < text.chars.size(); at += CHANNEL_BUFFER_SIZE) {
      const auto left = static_cast<uint32_t>(text.chars.size()) - at;
      text.pieces.push_back({at, static_cast<uint16_t>(std::min<uint32_t>(left, CHANNEL_BUFFER_SIZE))});
    }
  }
  return text;
}

// The machine as a host runs it: no observer, nothing scripted.
struct BenchSystem {
  explicit BenchSystem(MachineConfig config = {}) : pc(std::move(config)) {}
  SimulatedPc pc;
  SimulatedDos dos{pc};
  Platform platform{dos, pc, pc};
};

// The console as the program starts it: start-up on the platform, then a
// cleared screen.
struct ConsoleRun {
  BenchSystem system;
  Frame frame;
  Console console;

  explicit ConsoleRun(MachineConfig config) : system(std::move(config)) {
    frame.dos = &system.dos;
    console_startup(console, system.platform, frame);
    clear_screen(console);
  }
};

// The channel's buffer pointer is aimed at each piece in turn, so the timed
// work is the console's alone, not a copy into the buffer.
void write_text(ConsoleRun& run, LongText& text) {
  TextChannel& out = run.frame.std_output;
  for (const Piece& piece : text.pieces) {
    out.buffer_ptr = text.chars.data() + piece.offset;
    out.buffer_pos = piece.length;
    console_write(out, &run.console);
  }
}

void bm_console_write(benchmark::State& state, DisplayType display) {
  LongText text = make_long_text(BENCH_SEED);
  MachineConfig config;
  config.display = display;
  ConsoleRun run(config);
  uint8_t* const own_buffer = run.frame.std_output.buffer_ptr;
  for (auto _ : state) {
    write_text(run, text);
    benchmark::ClobberMemory();
  }
  run.frame.std_output.buffer_ptr = own_buffer;
  run.frame.std_output.buffer_pos = 0;
  count_operations(state, text.chars.size());
}

// The bound: every character and its attribute stored into the next cell,
// wrapping at the end of the screen; no control codes, no cursor, no scroll.
void bm_plain_copy(benchmark::State& state) {
  const LongText text = make_long_text(BENCH_SEED);
  BenchSystem system;
  uint8_t* const cells = system.pc.memory() + linear_address(COLOUR_VIDEO_SEGMENT, 0);
  constexpr uint32_t SCREEN_CELLS = 80 * 25;
  constexpr uint8_t ATTRIBUTE = 0x07;
  const uint8_t* const chars = text.chars.data();
  const auto total = static_cast<uint32_t>(text.chars.size());
  for (auto _ : state) {
    uint32_t cell = 0;
    for (uint32_t i = 0; i < total;) {
      const uint32_t run = std::min(total - i, SCREEN_CELLS - cell);
      for (uint32_t k = 0; k < run; ++k) {
        cells[2 * (cell + k)] = chars[i + k];
        cells[2 * (cell + k) + 1] = ATTRIBUTE;
      }
      i += run;
      cell = (cell + run) % SCREEN_CELLS;
    }
    benchmark::ClobberMemory();
  }
  count_operations(state, total);
}

}  // namespace

int main(int argc, char** argv) {
  // EGA/VGA: no snow to avoid, the direct path stores whole runs.
  benchmark::RegisterBenchmark("console/console_write", bm_console_write, DisplayType::EGA_VGA);
  // No font information on a 25-row screen: one retrace wait a cell.
  benchmark::RegisterBenchmark("console/console_write_avoid_snow", bm_console_write,
                               DisplayType::NONE);
  benchmark::RegisterBenchmark("console/plain_copy", bm_plain_copy);
  return run_benchmarks(argc, argv);
}
