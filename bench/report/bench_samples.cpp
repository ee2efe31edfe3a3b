#include "bench_samples.h"

#include <algorithm>

namespace {

double seconds_per_unit(std::string_view unit) {
  if (unit == "ns") return 1e-9;
  if (unit == "us") return 1e-6;
  if (unit == "ms") return 1e-3;
  return 1.0;
}

std::string text_of(const JsonValue* value) {
  return value != nullptr && value->kind == JsonValue::Kind::STRING ? value->text : "";
}

double number_of(const JsonValue* value) {
  return value != nullptr && value->kind == JsonValue::Kind::NUMBER ? value->number : 0.0;
}

// The members the library writes for every run; the rest are counters.
bool is_run_field(std::string_view key) {
  static constexpr std::string_view FIELDS[] = {
      "name", "family_index", "per_family_instance_index", "run_name", "run_type",
      "repetitions", "repetition_index", "threads", "iterations", "real_time",
      "cpu_time", "time_unit", "items_per_second", "bytes_per_second", "label",
      "aggregate_name", "aggregate_unit", "error_occurred", "error_message", "ops"};
  return std::find(std::begin(FIELDS), std::end(FIELDS), key) != std::end(FIELDS);
}

// The name as registered: without the "/manual_time" or "/iterations:1" the
// library adds for how a benchmark is timed.
std::string plain_name(std::string name) {
  for (;;) {
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) return name;
    const std::string_view last = std::string_view(name).substr(slash + 1);
    if (last != "manual_time" && !last.starts_with("iterations:")) return name;
    name.resize(slash);
  }
}

void add_context(const JsonValue* context, std::string& out) {
  if (context == nullptr || !out.empty()) return;
  const JsonValue* caches = context->find("caches");
  out = text_of(context->find("host_name")) + ", " +
        std::to_string(static_cast<int>(number_of(context->find("num_cpus")))) +
        " CPUs at " +
        std::to_string(static_cast<int>(number_of(context->find("mhz_per_cpu")))) +
        " MHz, " + std::to_string(caches != nullptr ? caches->items.size() : 0) +
        " cache levels, run " + text_of(context->find("date"));
}

}  // namespace

void add_samples(const JsonValue& file, BenchSamples& samples) {
  add_context(file.find("context"), samples.context);
  const JsonValue* runs = file.find("benchmarks");
  if (runs == nullptr) return;
  for (const JsonValue& run : runs->items) {
    if (text_of(run.find("run_type")) != "iteration") continue;
    const JsonValue* failed = run.find("error_occurred");
    if (failed != nullptr && failed->boolean) continue;
    std::string name = text_of(run.find("run_name"));
    if (name.empty()) name = text_of(run.find("name"));
    name = plain_name(name);
    const double ops = number_of(run.find("ops"));
    if (ops > 0) {
      samples.per_op[name].push_back(number_of(run.find("real_time")) *
                                     seconds_per_unit(text_of(run.find("time_unit"))) / ops);
    }
    for (const auto& [key, value] : run.members) {
      if (!is_run_field(key) && value.kind == JsonValue::Kind::NUMBER) {
        samples.counters[name + "/" + key].push_back(value.number);
      }
    }
  }
}

double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 != 0 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}
