// Decimal text of the six-byte real against snprintf and std::to_chars of the
// same values as double.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <vector>

#include "bench_support/bench_counters.h"
#include "bench_support/bench_operands.h"
#include "bench_support/bench_run.h"
#include "real/real_text.h"

namespace {

// Six columns with two decimals fit 100.00 exactly, while 40.00 needs one leading blank, so the
// range from 40 to 160 exercises both padded and unpadded fields.
constexpr int16_t FIELD_WIDTH = 6;
constexpr int16_t FIELD_DECIMALS = 2;
// Room for the longest text (52 characters) with its field.
constexpr std::size_t TEXT_BUFFER = 64;

// Holds the number in both forms, so the peers format the same value without a conversion inside
// their timed loops.
struct TextCase {
  Real6 value;
  double as_double;
  int16_t decimals;
};

// The program's own range: ten numbers around 100, in [40, 160).
std::vector<TextCase> program_range_cases() {
  std::vector<TextCase> out;
  for (const Real6& v : make_uniform_reals(OPERAND_COUNT, 40.0, 160.0, BENCH_SEED)) {
    out.push_back({v, real_to_double(v), FIELD_DECIMALS});
  }
  return out;
}

// Any exponent and sign, 0 to MAX_DECIMALS decimals.
std::vector<TextCase> any_value_cases() {
  // The generator has a fixed seed, so the three benchmarks that each build this set draw the same
  // decimals. Both ends of the distribution are inclusive, so MAX_DECIMALS itself occurs.
  std::mt19937_64 rng(BENCH_SEED + 1);
  std::uniform_int_distribution<int> decimals(0, MAX_DECIMALS);
  std::vector<TextCase> out;
  for (const Real6& v : make_any_reals(OPERAND_COUNT, BENCH_SEED)) {
    out.push_back({v, real_to_double(v), static_cast<int16_t>(decimals(rng))});
  }
  return out;
}

// The case maker is a template argument, so one body serves both value sets. It runs before the
// timed loop.
template <std::vector<TextCase> (*MAKE)()>
void bm_real_field_text(benchmark::State& state) {
  const auto cases = MAKE();
  for (auto _ : state) {
    for (const auto& c : cases) {
      RealField field = real_field_text(c.value, FIELD_WIDTH, c.decimals);
      benchmark::DoNotOptimize(field);
    }
  }
  count_operations(state, cases.size());
}

template <std::vector<TextCase> (*MAKE)()>
void bm_snprintf(benchmark::State& state) {
  const auto cases = MAKE();
  char buffer[TEXT_BUFFER];
  for (auto _ : state) {
    for (const auto& c : cases) {
      // Each * takes an int argument, first the width and then the decimals; the int16_t values
      // are promoted to int on the way. With 6 and 2, the value 40 becomes " 40.00".
      int n = std::snprintf(buffer, sizeof buffer, "%*.*f", FIELD_WIDTH, c.decimals,
                            c.as_double);
      benchmark::DoNotOptimize(n);
      benchmark::DoNotOptimize(buffer);
    }
  }
  count_operations(state, cases.size());
}

template <std::vector<TextCase> (*MAKE)()>
void bm_to_chars(benchmark::State& state) {
  const auto cases = MAKE();
  char buffer[TEXT_BUFFER];
  for (auto _ : state) {
    for (const auto& c : cases) {
      // to_chars has no field width and writes no terminating zero: 40 with two decimals gives the
      // five characters "40.00", where snprintf also writes a leading blank. The padding is
      // therefore work that only the other two do.
      auto result = std::to_chars(buffer, buffer + sizeof buffer, c.as_double,
                                  std::chars_format::fixed, c.decimals);
      benchmark::DoNotOptimize(result);
      benchmark::DoNotOptimize(buffer);
    }
  }
  count_operations(state, cases.size());
}

}  // namespace

// The names are keys that the GOALS table repeats. Those ending in 6_2 or fixed_2 use the
// program's range with two decimals, those ending in any use the mixed set, and a ratio is only
// meaningful between benchmarks of the same set.
int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("text/real_field_text_6_2",
                               bm_real_field_text<program_range_cases>);
  benchmark::RegisterBenchmark("text/snprintf_6_2", bm_snprintf<program_range_cases>);
  benchmark::RegisterBenchmark("text/to_chars_fixed_2", bm_to_chars<program_range_cases>);
  benchmark::RegisterBenchmark("text/real_field_text_any",
                               bm_real_field_text<any_value_cases>);
  benchmark::RegisterBenchmark("text/snprintf_any", bm_snprintf<any_value_cases>);
  benchmark::RegisterBenchmark("text/to_chars_fixed_any", bm_to_chars<any_value_cases>);
  return run_benchmarks(argc, argv);
}
