// Reads the benchmark programs' JSON files and prints each figure against its
// goal: the median over the repetitions and the spread of the ratio.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_samples/bench_goals.h"
#include "bench_samples/bench_samples.h"

namespace {

// The counter a metric reads; none for the time per operation.
const char* counter_of(Metric metric) {
  // These strings must equal the keys the benchmarks set in state.counters. TIME and RATE fall to
  // the default, since both are read from the time per operation.
  switch (metric) {
    case Metric::BYTES:
      return "bytes";
    case Metric::CHILD_CPU_TIME:
      return "child_cpu_time";
    case Metric::PAGE_FAULTS:
      return "page_faults";
    default:
      return nullptr;
  }
}

// Returns a pointer into samples, or null when nothing was recorded under that name. Counter keys
// join benchmark and counter with a slash, as add_samples builds them: "render/least" with BYTES
// looks up "render/least/bytes".
const std::vector<double>* find_values(const BenchSamples& samples, const char* name,
                                       Metric metric) {
  const char* counter = counter_of(metric);
  if (counter == nullptr) {
    auto it = samples.per_op.find(name);
    return it == samples.per_op.end() ? nullptr : &it->second;
  }
  auto it = samples.counters.find(std::string(name) + "/" + counter);
  return it == samples.counters.end() ? nullptr : &it->second;
}

// Times arrive in seconds and the unit is chosen by size: 2.5e-7 prints as "250.00 ns". A rate is
// stored as seconds per operation too, so it is inverted here: 2e-9 becomes 1e-6 / 2e-9, or "500
// M/s".
std::string format_value(double value, Metric metric) {
  char text[32];
  if (metric == Metric::BYTES) {
    std::snprintf(text, sizeof text, "%.0f B", value);
  } else if (metric == Metric::PAGE_FAULTS) {
    std::snprintf(text, sizeof text, "%.1f faults", value);
  } else if (metric == Metric::RATE) {
    std::snprintf(text, sizeof text, "%.0f M/s", 1e-6 / value);
  } else if (value < 1e-6) {
    std::snprintf(text, sizeof text, "%.2f ns", value * 1e9);
  } else if (value < 1e-3) {
    std::snprintf(text, sizeof text, "%.2f us", value * 1e6);
  } else {
    std::snprintf(text, sizeof text, "%.3f ms", value * 1e3);
  }
  return text;
}

// An excess is a difference, so it carries a sign, as in "+10.0". Ratios drop to one decimal from
// 10 up: 1.1 gives "1.10x" and 12.34 gives "12.3x".
std::string format_ratio(double ratio, Reading reading) {
  char text[32];
  if (reading == Reading::EXCESS) {
    std::snprintf(text, sizeof text, "%+.1f", ratio);
  } else {
    std::snprintf(text, sizeof text, ratio < 10 ? "%.2fx" : "%.1fx", ratio);
  }
  return text;
}

// For FASTER the peer is the numerator, so larger is better: ours at 2 ns against 5 ns gives 2.5.
// The same figures read as SHARE give 0.4, where smaller is better.
double ratio_of(double project, double peer, Reading reading) {
  switch (reading) {
    case Reading::FASTER:
      return peer / project;
    case Reading::SHARE:
      return project / peer;
    case Reading::EXCESS:
      return project - peer;
  }
  return 0;
}

void print_row(const Goal& goal, const BenchSamples& samples) {
  const auto* project = find_values(samples, goal.project, goal.metric);
  const auto* peer = find_values(samples, goal.peer, goal.metric);
  // A bound of 0 is the marker for a row without a goal. Otherwise the sign follows the reading:
  // 2.5 with FASTER shows ">= 2.50x", and 10 with EXCESS shows "<= +10.0".
  const std::string bound = goal.bound == 0 ? "-"
                                            : (goal.reading == Reading::FASTER ? ">= " : "<= ") +
                                                  format_ratio(goal.bound, goal.reading);
  // RATE is tested first because its goals also use FASTER. Peer time over our time equals our
  // rate over the peer's, so only the label differs, not the calculation.
  const char* reading = goal.metric == Metric::RATE       ? "ours/peer rate"
                        : goal.reading == Reading::FASTER ? "peer/ours time"
                        : goal.reading == Reading::EXCESS ? "ours-peer"
                                                          : "ours/peer";
  // The null tests come before the dereferences. A benchmark that was not run, or whose runs all
  // failed, still gets a row with the same number of columns, so the table stays whole.
  if (project == nullptr || peer == nullptr || project->empty() || peer->empty()) {
    std::printf("| %s | - | - | not measured (%s) | | %s | |\n", goal.figure, reading,
                bound.c_str());
    return;
  }
  const double project_median = median(*project);
  const double peer_median = median(*peer);
  // This is the ratio of the two medians, not the median of the ratios below, so it is computed
  // apart from them.
  const double ratio = ratio_of(project_median, peer_median, goal.reading);
  // The spread: the ratio taken repetition by repetition.
  std::vector<double> ratios;
  // Samples are paired by their position. When one side has more, the surplus is left out of the
  // range but still counts in its median. Both lists are non-empty here, so n is at least 1 and
  // the iterators from minmax_element can be dereferenced.
  const std::size_t n = std::min(project->size(), peer->size());
  for (std::size_t i = 0; i < n; ++i) {
    ratios.push_back(ratio_of((*project)[i], (*peer)[i], goal.reading));
  }
  const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
  // The comparison uses the unrounded ratio, so 1.104 against a bound of 1.1 prints "1.10x" beside
  // "<= 1.10x" and still says "SHORT". For a bound of 0 the result is computed but not shown.
  const bool met = goal.reading == Reading::FASTER ? ratio >= goal.bound : ratio <= goal.bound;
  std::printf("| %s | %s | %s | %s %s | %s-%s (n=%zu) | %s | %s |\n", goal.figure,
              format_value(project_median, goal.metric).c_str(),
              format_value(peer_median, goal.metric).c_str(),
              format_ratio(ratio, goal.reading).c_str(), reading,
              format_ratio(*low, goal.reading).c_str(), format_ratio(*high, goal.reading).c_str(),
              n, bound.c_str(), goal.bound == 0 ? "" : (met ? "met" : "SHORT"));
}

}  // namespace

// All files are gathered into one BenchSamples before any row is printed, so a project and its
// peer may come from different files. Without arguments the exit code is 2. A file that cannot be
// opened or is not a JSON object is reported on stderr and passed over, and the exit code is still
// 0.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_report FILE.json...\n");
    return 2;
  }
  BenchSamples samples;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i]);
    if (!in) {
      std::fprintf(stderr, "bench_report: cannot read %s\n", argv[i]);
      continue;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!add_samples(text.str(), samples)) {
      std::fprintf(stderr, "bench_report: %s: not a JSON object\n", argv[i]);
    }
  }
  std::printf("Machine: %s\n\n", samples.context.c_str());
  std::printf("| figure | ours | peer | ratio of medians | ratio range | goal | |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  // Rows follow the order of GOALS, not that of the files, and benchmarks that no goal names are
  // not printed.
  for (const Goal& goal : GOALS) print_row(goal, samples);
  std::printf(
      "\nTimes are medians per operation (per run for the whole program); bytes,\n"
      "CPU time (user and system, of the child process) and page faults are per\n"
      "run. \"peer/ours time\" and \"ours/peer rate\": how many times faster ours\n"
      "is; \"ours/peer\": our figure as a multiple of the peer's; \"ours-peer\": how\n"
      "many more than the peer's. \"met\" or \"SHORT\" compares the ratio of\n"
      "medians with the goal; a row without a goal is for scale, or (against\n"
      "double) context.\n"
      "Range: lowest and highest ratio of the n repetitions, taken repetition by\n"
      "repetition.\n");
  return 0;
}
