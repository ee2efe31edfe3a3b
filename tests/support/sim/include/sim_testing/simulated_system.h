#pragma once
#include "platform/platform.h"
#include "sim/simulated_pc.h"
#include "sim_testing/pc_script.h"
#include "sim_testing/screen_text.h"
#include "sim_testing/simulated_dos.h"

// A fresh simulated machine with its scripted keyboard and its DOS, as the
// three interfaces the logic runs on. One a test.
struct SimulatedSystem {
  explicit SimulatedSystem(MachineConfig config = {}) : pc(std::move(config)) {}
  SimulatedSystem(const SimulatedSystem&) = delete;
  SimulatedSystem& operator=(const SimulatedSystem&) = delete;

  SimulatedPc pc;
  PcScript script{pc};
  SimulatedDos dos{pc};
  Platform platform{dos, pc, pc};
};
