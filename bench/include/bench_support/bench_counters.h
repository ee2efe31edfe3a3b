#pragma once
#include <benchmark/benchmark.h>

#include <cstddef>

// Every benchmark reports `ops`, the operations of one iteration; the report
// divides the iteration's real time by it, so manual-time benchmarks (timed
// around a child process) count the same way as the in-process ones.
inline void count_operations(benchmark::State& state, std::size_t per_iteration) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(per_iteration));
  state.counters["ops"] = static_cast<double>(per_iteration);
}
