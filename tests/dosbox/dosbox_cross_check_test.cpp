// The simulated PC's BIOS video services and DOS console output against a
// PC this project did not write: every case's calls made by a small program
// in DOSBox and by a driver over the simulated PC, the two dumps compared.
// Where they differ is listed, each difference with its reason, in
// known_differences.txt; the test fails when that set changes either way.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "dosbox_tests/cross_check_cases.h"
#include "dosbox_tests/dosbox_run.h"
#include "dosbox_tests/dump_differences.h"
#include "dosbox_tests/sim_case.h"

namespace {

struct KnownDifferences {
  std::set<std::string> keys;
  std::string error;  // a difference without a reason
};

// One difference a line; the indented lines under a group of them say why
// they stay. A group ends at a blank line.
KnownDifferences read_known_differences(const std::string& path) {
  KnownDifferences known;
  std::ifstream in(path);
  if (!in) known.error = "cannot read " + path;
  std::vector<std::string> without_reason;
  const auto end_group = [&] {
    for (const std::string& key : without_reason)
      known.error += "no reason under \"" + key + "\"\n";
    without_reason.clear();
  };
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '#') continue;
    if (line.empty()) {
      end_group();
    } else if (line[0] == ' ') {
      without_reason.clear();
    } else {
      known.keys.insert(line);
      without_reason.push_back(line);
    }
  }
  end_group();
  return known;
}

TEST(DosboxCrossCheck, TheSimulatedPcDiffersOnlyWhereListed) {
  const std::vector<CrossCheckCase>& cases = cross_check_cases();
  const DosboxRun run = run_in_dosbox(cases);
  ASSERT_EQ(run.failure, "");
  Differences found;
  for (size_t i = 0; i < cases.size(); ++i) {
    found.merge(dump_differences(cases[i], run_on_simulated_pc(cases[i]), run.dumps[i]));
  }
  const KnownDifferences known = read_known_differences(NORMALS_KNOWN_DIFFERENCES);
  EXPECT_EQ(known.error, "");
  bool changed = false;
  for (const auto& [key, values] : found) {
    if (known.keys.count(key) == 0) {
      changed = true;
      ADD_FAILURE() << "a new difference: " << key << "\n  " << values;
    }
  }
  for (const std::string& key : known.keys) {
    if (found.count(key) == 0) {
      changed = true;
      ADD_FAILURE() << "listed, but no longer a difference: " << key;
    }
  }
  if (changed) {
    std::string all;
    for (const auto& [key, values] : found) all += key + "\n";
    ADD_FAILURE() << "every difference found now:\n" << all;
  }
}

}  // namespace
