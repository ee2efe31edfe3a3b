#pragma once
#include "pc_script.h"
#include "platform.h"
#include "screen_text.h"
#include "simulated_dos.h"
#include "simulated_pc.h"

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
