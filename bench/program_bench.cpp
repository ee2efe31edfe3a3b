// The whole program from process start to exit, `printf '\n' | normals >
// /dev/null`, against the least C program doing the same, timed alike: wall
// time, and the child's CPU time and page faults to show where it goes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench_support/bench_counters.h"
#include "bench_support/bench_run.h"
#include "bench_support/terminal_run.h"
#include "ten_lines/ten_lines.h"

extern char** environ;

namespace {

// What one run cost: wall time from spawn to reaped exit, and the child's
// own CPU time (user and system) and page faults as the kernel counted them.
struct RunCost {
  bool ok = false;
  double seconds = 0;
  double cpu_seconds = 0;
  long page_faults = 0;
};

double seconds_of(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// One run: stdin a pipe holding one empty line, stdout /dev/null. Not ok when
// the run failed or did not end with exit code 0.
RunCost run_once(const char* path) {
  RunCost cost;
  int input[2];
  if (pipe(input) != 0) return cost;
  if (write(input[1], "\n", 1) != 1) return cost;
  close(input[1]);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_addclose(&actions, input[0]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

  char* argv[] = {const_cast<char*>(path), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path, &actions, nullptr, argv, environ);
  int status = 0;
  rusage usage{};
  const bool reaped = spawned == 0 && wait4(pid, &status, 0, &usage) == pid;
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  if (!reaped || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return cost;
  cost.ok = true;
  cost.seconds = std::chrono::duration<double>(end - start).count();
  cost.cpu_seconds = seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime);
  cost.page_faults = usage.ru_minflt + usage.ru_majflt;
  return cost;
}

// Runs an iteration times: on a shared machine a run now and then waits
// for a core, and the median of a few runs keeps that wait out of the figure.
constexpr size_t RUNS_PER_ITERATION = 9;

double median_of(std::array<double, RUNS_PER_ITERATION> values) {
  std::nth_element(values.begin(), values.begin() + RUNS_PER_ITERATION / 2, values.end());
  return values[RUNS_PER_ITERATION / 2];
}

// An iteration counts as its runs, each taking the median wall time of them
// (so the library's time is the time the runs took); the child's CPU time
// and page faults of a run, each the median of the same runs, are counters
// averaged over the iterations.
void bm_program(benchmark::State& state, const char* path) {
  double cpu_seconds = 0;
  double page_faults = 0;
  for (auto _ : state) {
    std::array<double, RUNS_PER_ITERATION> wall{};
    std::array<double, RUNS_PER_ITERATION> cpu{};
    std::array<double, RUNS_PER_ITERATION> faults{};
    for (size_t i = 0; i < RUNS_PER_ITERATION; ++i) {
      const RunCost cost = run_once(path);
      if (!cost.ok) {
        state.SkipWithError("the program did not run to exit code 0");
        return;
      }
      wall[i] = cost.seconds;
      cpu[i] = cost.cpu_seconds;
      faults[i] = static_cast<double>(cost.page_faults);
    }
    state.SetIterationTime(median_of(wall) * RUNS_PER_ITERATION);
    cpu_seconds += median_of(cpu);
    page_faults += median_of(faults);
  }
  count_operations(state, RUNS_PER_ITERATION);
  state.counters["child_cpu_time"] =
      benchmark::Counter(cpu_seconds, benchmark::Counter::kAvgIterations);
  state.counters["page_faults"] =
      benchmark::Counter(page_faults, benchmark::Counter::kAvgIterations);
}

constexpr int PROGRAM_REPETITIONS = 30;

constexpr uint16_t TERMINAL_COLUMNS = 80;
constexpr uint16_t TERMINAL_ROWS = 25;

// What a normal run sends to an 80 x 25 terminal: start, ten lines, the key
// wait, Enter (CR in a terminal), the end.
void bm_terminal_bytes(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const TerminalRun run = run_in_terminal(NORMALS_EXE, TERMINAL_COLUMNS, TERMINAL_ROWS, "\r");
    if (!run.ok) {
      state.SkipWithError(run.error.c_str());
      break;
    }
    bytes = run.output.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The least that draws the same: cursor home and clear, each line and CR LF,
// which leaves the cursor at row 10.
void bm_least_bytes(benchmark::State& state) {
  std::string least = "\x1b[H\x1b[J";
  for (const char c : std::string(TEN_LINES_TEXT)) {
    if (c == '\n') least += '\r';
    least += c;
  }
  for (auto _ : state) benchmark::DoNotOptimize(least.data());
  state.counters["bytes"] = static_cast<double>(least.size());
}

// The same start in an 80 x 25 terminal, Enter typed once the keys are read
// raw: page faults, which a pipe run does not show (the screen's buffers).
void bm_terminal_start(benchmark::State& state, const char* path) {
  std::array<double, RUNS_PER_ITERATION> faults{};
  double page_faults = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < RUNS_PER_ITERATION; ++i) {
      const TerminalRun run = run_in_terminal(path, TERMINAL_COLUMNS, TERMINAL_ROWS, "\r");
      if (!run.ok) {
        state.SkipWithError(run.error.c_str());
        return;
      }
      faults[i] = static_cast<double>(run.page_faults);
    }
    page_faults += median_of(faults);
  }
  count_operations(state, RUNS_PER_ITERATION);
  state.counters["page_faults"] =
      benchmark::Counter(page_faults, benchmark::Counter::kAvgIterations);
}

// One line of 10 MB through a pipe, and after it a line for the next reader,
// which must still be in the pipe when the reader has ended.
constexpr size_t HUGE_LINE_BYTES = 10'000'000;
constexpr char NEXT_READER_LINE[] = "rest\n";

// `argv` reads one line from a pipe holding the huge line and the next
// reader's: the time from spawn to exit. (The child's largest resident size
// is no figure here: a spawned child starts counted with the parent's pages,
// the line among them.)
void bm_huge_line(benchmark::State& state, std::vector<std::string> args) {
  signal(SIGPIPE, SIG_IGN);
  std::string line(HUGE_LINE_BYTES, 'a');
  line += '\n';
  line += NEXT_READER_LINE;
  for (auto _ : state) {
    int input[2];
    if (pipe(input) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The writer blocks on the full pipe: what the reader left stays in it.
    std::thread writer([&] {
      size_t written = 0;
      while (written < line.size()) {
        const ssize_t n = write(input[1], line.data() + written, line.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
      }
      close(input[1]);
    });
    int status = 0;
    const bool reaped = spawned == 0 && waitpid(pid, &status, 0) == pid;
    const auto end = std::chrono::steady_clock::now();
    writer.join();
    char rest[sizeof NEXT_READER_LINE] = {};
    const ssize_t left = read(input[0], rest, sizeof rest);
    close(input[0]);
    if (!reaped || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the reader did not run to exit code 0");
      return;
    }
    if (left != static_cast<ssize_t>(sizeof NEXT_READER_LINE - 1) ||
        std::string(rest) != NEXT_READER_LINE) {
      state.SkipWithError("the reader took more than its line");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  count_operations(state, 1);
}

constexpr int HUGE_LINE_REPETITIONS = 5;

}  // namespace

int main(int argc, char** argv) {
  // Three times the repetitions of the rest: the machine is shared, and a
  // whole run is short enough for the load to swing between repetitions.
  benchmark::RegisterBenchmark("program/normals", bm_program, NORMALS_EXE)
      ->UseManualTime()
      ->Repetitions(PROGRAM_REPETITIONS);
  benchmark::RegisterBenchmark("program/minimal_peer", bm_program, MINIMAL_PEER_EXE)
      ->UseManualTime()
      ->Repetitions(PROGRAM_REPETITIONS);
  benchmark::RegisterBenchmark("terminal_start/normals", bm_terminal_start, NORMALS_EXE)
      ->Iterations(1);
  benchmark::RegisterBenchmark("terminal_start/least_terminal_peer", bm_terminal_start,
                               LEAST_TERMINAL_PEER_EXE)
      ->Iterations(1);
  // Seconds a run: few repetitions, each one run, side by side.
  benchmark::RegisterBenchmark("huge_line/normals", bm_huge_line,
                               std::vector<std::string>{NORMALS_EXE})
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(HUGE_LINE_REPETITIONS)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("huge_line/bash_read_r", bm_huge_line,
                               std::vector<std::string>{"bash", "-c", "read -r line"})
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(HUGE_LINE_REPETITIONS)
      ->Unit(benchmark::kMillisecond);
  // Another build's program beside this one, for a before and after in one
  // run (random interleaving mixes their repetitions).
  if (const char* other = std::getenv("NORMALS_BENCH_OTHER_PROGRAM"); other != nullptr && *other) {
    benchmark::RegisterBenchmark("program/other", bm_program, other)
        ->UseManualTime()
        ->Repetitions(PROGRAM_REPETITIONS);
  }
  benchmark::RegisterBenchmark("render/normal_run", bm_terminal_bytes)->Iterations(1);
  benchmark::RegisterBenchmark("render/least", bm_least_bytes)->Iterations(1);
  return run_benchmarks(argc, argv);
}
