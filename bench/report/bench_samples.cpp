/*
 * Turns the JSON text of a benchmark run into lists of samples keyed by benchmark name, and takes
 * the median of such a list. add_samples appends, so calls for several texts build up one
 * BenchSamples: times go to per_op as seconds per operation, and other numbers go to counters
 * under "name/counter". Samples keep the order of the runs in the text, which lets a caller pair
 * repetitions by index.
 */
#include "bench_samples/bench_samples.h"

#include <algorithm>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// A unit that is not listed, or an absent one, counts as seconds.
double seconds_per_unit(std::string_view unit) {
  if (unit == "ns") return 1e-9;
  if (unit == "us") return 1e-6;
  if (unit == "ms") return 1e-3;
  return 1.0;
}

// The member of that name: its text or number, or "" and 0 when it is absent
// or of another kind.
std::string text_of(const json& object, const char* name) {
  const auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

double number_of(const json& object, const char* name) {
  const auto it = object.find(name);
  return it != object.end() && it->is_number() ? it->get<double>() : 0.0;
}

// The members the library writes for every run; the rest are counters.
bool is_run_field(std::string_view key) {
  // A numeric member missing from this list would be stored as a counter. "ops" is listed because
  // add_samples uses it as the divisor for the time.
  static constexpr std::string_view FIELDS[] = {
      "name", "family_index", "per_family_instance_index", "run_name", "run_type",
      "repetitions", "repetition_index", "threads", "iterations", "real_time",
      "cpu_time", "time_unit", "items_per_second", "bytes_per_second", "label",
      "aggregate_name", "aggregate_unit", "error_occurred", "error_message", "ops"};
  return std::find(std::begin(FIELDS), std::end(FIELDS), key) != std::end(FIELDS);
}

// The name as registered: without the "/manual_time", "/iterations:1" or
// "/repeats:30" the library adds for how a benchmark is run.
std::string plain_name(std::string name) {
  // Suffixes are cut from the right until one is not recognised:
  // "program/normals/repeats:30/manual_time" loses two parts and stops at "normals". The view
  // points into name, so it must not be used after the resize.
  for (;;) {
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) return name;
    const std::string_view last = std::string_view(name).substr(slash + 1);
    if (last != "manual_time" && !last.starts_with("iterations:") &&
        !last.starts_with("repeats:")) {
      return name;
    }
    name.resize(slash);
  }
}

void add_context(const json& file, std::string& out) {
  const auto context = file.find("context");
  // Only the first context found is kept; later files leave the machine line alone.
  if (context == file.end() || !context->is_object() || !out.empty()) return;
  const auto caches = context->find("caches");
  const std::size_t cache_levels =
      caches != context->end() && caches->is_array() ? caches->size() : 0;
  out = text_of(*context, "host_name") + ", " +
        std::to_string(static_cast<int>(number_of(*context, "num_cpus"))) + " CPUs at " +
        std::to_string(static_cast<int>(number_of(*context, "mhz_per_cpu"))) + " MHz, " +
        std::to_string(cache_levels) + " cache levels, run " + text_of(*context, "date");
}

}  // namespace

bool add_samples(std::string_view text, BenchSamples& samples) {
  // No exceptions: text that is not JSON comes back as a discarded value.
  const json file = json::parse(text, nullptr, false);
  if (file.is_discarded() || !file.is_object()) return false;
  add_context(file, samples.context);
  const auto runs = file.find("benchmarks");
  if (runs == file.end() || !runs->is_array()) return true;
  for (const json& run : *runs) {
    // Aggregate entries such as mean and median are left out, since they would count as extra
    // repetitions.
    if (!run.is_object() || text_of(run, "run_type") != "iteration") continue;
    if (run.value("error_occurred", false)) continue;
    std::string name = text_of(run, "run_name");
    if (name.empty()) name = text_of(run, "name");
    name = plain_name(name);
    const double ops = number_of(run, "ops");
    // A time of 2000 ns with 1000 ops is stored as 2e-9. Without ops there is no time sample and
    // no division by zero, but the counters below are still recorded, as for the terminal byte
    // counts.
    if (ops > 0) {
      samples.per_op[name].push_back(number_of(run, "real_time") *
                                     seconds_per_unit(text_of(run, "time_unit")) / ops);
    }
    for (const auto& [key, value] : run.items()) {
      if (!is_run_field(key) && value.is_number()) {
        samples.counters[name + "/" + key].push_back(value.get<double>());
      }
    }
  }
  return true;
}

// The list is taken by value, so sorting leaves the caller's repetition order intact, which
// print_row relies on after calling this. An even count averages the middle two: 4, 1, 3, 2 gives
// 2.5.
double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 != 0 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}
