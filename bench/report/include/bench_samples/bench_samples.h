#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One value per repetition of each benchmark, in repetition order.
struct BenchSamples {
  // name -> seconds per operation (real time of an iteration / its `ops`)
  std::map<std::string, std::vector<double>> per_op;
  // "name/counter" -> the counter's value, for every other counter
  std::map<std::string, std::vector<double>> counters;
  std::string context;  // the machine, as the library describes it
};

// Adds the iteration runs of one output file, the library's JSON; false when
// the text is not a JSON object. Aggregates are recomputed here, so that
// ratios can be taken repetition by repetition.
bool add_samples(std::string_view text, BenchSamples& samples);

double median(std::vector<double> values);
