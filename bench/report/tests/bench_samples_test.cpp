/*
 * Feeds add_samples a sample of the benchmark library's JSON and checks how it is turned into
 * seconds per operation, counters and a context line. The tests go on to a second file added to
 * the same BenchSamples, to malformed text, and to median, which works on plain values alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "bench_samples/bench_samples.h"

namespace {

// The shape the benchmark library writes: a context, then every repetition
// of each benchmark and the aggregates it adds.
const std::string RUNS = R"({
  "context": {"date": "2026-12-22T19:12:00+00:00", "host_name": "box", "num_cpus": 15,
              "mhz_per_cpu": 2900, "caches": [{"type": "Data", "level": 1}, {"level": 2}]},
  "benchmarks": [
    {"name": "add/manual_time", "run_name": "add/manual_time", "run_type": "iteration",
     "repetition_index": 0, "iterations": 1000, "real_time": 2.0e3, "cpu_time": 1.9e3,
     "time_unit": "ns", "ops": 100, "bytes": 48, "label": "x"},
    {"name": "add/manual_time", "run_name": "add/manual_time", "run_type": "iteration",
     "repetition_index": 1, "iterations": 1000, "real_time": 3.0, "cpu_time": 3.0,
     "time_unit": "us", "ops": 1000, "bytes": 50},
    {"name": "add/manual_time_mean", "run_name": "add/manual_time", "run_type": "aggregate",
     "aggregate_name": "mean", "real_time": 2.5, "time_unit": "us", "ops": 550, "bytes": 49},
    {"name": "program/iterations:1", "run_type": "iteration", "real_time": 1.5,
     "time_unit": "ms", "ops": 1, "faults": 12},
    {"name": "broken", "run_type": "iteration", "error_occurred": true,
     "error_message": "no peer", "real_time": 1, "time_unit": "ns", "ops": 1}
  ]
})";

TEST(BenchSamples, IterationRunsGiveTimesPerOperationAndCounters) {
  BenchSamples samples;
  ASSERT_TRUE(add_samples(RUNS, samples));
  EXPECT_EQ(samples.context,
            "box, 15 CPUs at 2900 MHz, 2 cache levels, run 2026-12-22T19:12:00+00:00");
  // Aggregates and failed runs are left out; the timing suffixes go.
  ASSERT_EQ(samples.per_op.size(), 2u);
  // The length is checked before indexing, since reading past the end of a vector is undefined.
  ASSERT_EQ(samples.per_op["add"].size(), 2u);
  // 2.0e3 ns over 100 ops is 20 ns per operation.
  EXPECT_DOUBLE_EQ(samples.per_op["add"][0], 20e-9);
  // 3.0 us over 1000 ops is 3 ns, so each run's own time_unit counts.
  EXPECT_DOUBLE_EQ(samples.per_op["add"][1], 3e-9);
  EXPECT_DOUBLE_EQ(samples.per_op["program"].at(0), 1.5e-3);
  // Counters are the numbers beyond the library's own fields.
  ASSERT_EQ(samples.counters.size(), 2u);
  // One value per repetition, in order; the mean's 49 is absent, and ops is a divisor, not a
  // counter.
  EXPECT_EQ(samples.counters["add/bytes"], (std::vector<double>{48, 50}));
  EXPECT_EQ(samples.counters["program/faults"], (std::vector<double>{12}));
}

TEST(BenchSamples, OnlyTheFirstContextIsKeptAndFilesAddUp) {
  BenchSamples samples;
  ASSERT_TRUE(add_samples(RUNS, samples));
  ASSERT_TRUE(add_samples(R"({"context": {"host_name": "other"}, "benchmarks": [
      {"name": "add", "run_type": "iteration", "real_time": 1, "time_unit": "s", "ops": 2}]})",
                          samples));
  EXPECT_TRUE(samples.context.starts_with("box,")) << samples.context;
  EXPECT_EQ(samples.per_op["add"].size(), 3u);
  // 1 s over 2 ops, appended after the two earlier repetitions because the plain name matches the
  // stripped one.
  EXPECT_DOUBLE_EQ(samples.per_op["add"][2], 0.5);
}

TEST(BenchSamples, TextThatIsNoJsonObjectIsRefused) {
  // Empty, cut off, not an object, badly nested, and followed by extra text.
  for (const char* text : {"", "{", "[1, 2]", "{\"benchmarks\": [}", "{} x"}) {
    BenchSamples samples;
    EXPECT_FALSE(add_samples(text, samples)) << text;
    EXPECT_TRUE(samples.per_op.empty()) << text;
  }
  // An object whose benchmarks member is no array is accepted and adds nothing.
  BenchSamples samples;
  EXPECT_TRUE(add_samples(R"({"benchmarks": 3})", samples));
  EXPECT_TRUE(samples.per_op.empty());
}

TEST(BenchSamples, MedianOfOddAndEvenCounts) {
  EXPECT_EQ(median({}), 0.0);
  EXPECT_EQ(median({3, 1, 2}), 2.0);
  // Sorted, the middle values are 2 and 3, so the result is their mean.
  EXPECT_EQ(median({4, 1, 3, 2}), 2.5);
}

}  // namespace
