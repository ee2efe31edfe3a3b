#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "frame/frame.h"
#include "sim/simulated_pc.h"
#include "sim_testing/pc_script.h"
#include "sim_testing/screen_text.h"
#include "sim_testing/simulated_dos.h"
#include "sim_testing/simulated_exit.h"

// A fresh simulated PC with its scripted keyboard and DOS, a frame, and the vectors as they were before
// the program started.
class FrameTest : public ::testing::Test {
 protected:
  FrameTest() {
    for (size_t i = 0; i < SAVED_VECTORS.size(); ++i)
      vectors_before[i] = pc.vector(SAVED_VECTORS[i]);
  }

  void start() { start_runtime(frame, dos); }

  // Each of the 18 vectors is as it was before the start.
  void expect_vectors_as_before() const {
    for (size_t i = 0; i < SAVED_VECTORS.size(); ++i) {
      const FarPtr now = pc.vector(SAVED_VECTORS[i]);
      EXPECT_EQ(now, vectors_before[i]) << "vector " << std::hex << int{SAVED_VECTORS[i]};
    }
  }

  // What the ending wrote through 06h.
  const std::string& report() const { return dos.console_output(); }

  SimulatedPc pc;
  PcScript script{pc};
  SimulatedDos dos{pc};
  Frame frame;
  std::array<FarPtr, SAVED_VECTORS.size()> vectors_before{};
};

// The location a report names, as offset and segment relative to the image,
// and whether the line had the report's form.
struct ReportedLocation {
  bool parsed = false;
  unsigned code = 0;
  FarPtr location{};
};

inline ReportedLocation parse_report(const std::string& line) {
  ReportedLocation r;
  unsigned segment = 0, offset = 0;
  char tail[4] = {};
  if (std::sscanf(line.c_str(), "Runtime error %3u at %4x:%4x%3c", &r.code, &segment, &offset,
                  tail) == 4 &&
      std::string(tail, 3) == ".\r\n" && line.size() == 33) {
    r.parsed = true;
    r.location = FarPtr{static_cast<uint16_t>(offset), static_cast<uint16_t>(segment)};
  }
  return r;
}
