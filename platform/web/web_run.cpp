#include <algorithm>
#include <cstdlib>

#include "platform/platform.h"
#include "sim/simulated_pc.h"
#include "web/web_dos.h"
#include "web/web_host.h"
#include "web/web_imports.h"
#include "web/web_keyboard.h"
#include "web/web_screen.h"

namespace {

constexpr uint8_t FORTY_COLUMN_MODE = 0x01;

SimulatedPc& pc_of(void* context) { return *static_cast<SimulatedPc*>(context); }

void present_hook(void* context) { web_screen_present(pc_of(context)); }
bool wait_for_key_hook(void* context) { return wait_for_typed_key(pc_of(context)); }
void poll_keys_hook(void* context) { push_typed_keys(pc_of(context)); }
void bell_hook(void*) { web_bell(); }

// A number the page passes: within low..255, else `fallback`.
uint8_t page_parameter(int argc, char** argv, int index, long low, uint8_t fallback) {
  if (index >= argc) return fallback;
  char* end = nullptr;
  const long value = std::strtol(argv[index], &end, 10);
  // Text without digits leaves end at its start and trailing characters leave *end nonzero, so
  // "80x" gives the fallback, as 256 does.
  if (end == argv[index] || *end != 0 || value < low || value > 255) return fallback;
  return static_cast<uint8_t>(value);
}

}  // namespace

void web_run(WebProgram program, int argc, char** argv) {
  MachineConfig config;
  config.columns = page_parameter(argc, argv, 1, 1, config.columns);
  config.rows = std::max(page_parameter(argc, argv, 2, 1, config.rows), MIN_HOST_ROWS);
  config.start_attribute = page_parameter(argc, argv, 3, 0, config.start_attribute);
  // A page too narrow for 80 readable columns starts the PC in its
  // 40-column text mode, as a PC whose display is set to 40 columns.
  if (page_parameter(argc, argv, 4, 0, config.start_mode) == FORTY_COLUMN_MODE) {
    config.start_mode = FORTY_COLUMN_MODE;
    config.columns = 40;
  }
  SimulatedPc pc(config);
  PcDos dos(pc, web_dos_device(pc));
  HostHooks hooks;
  hooks.context = &pc;
  hooks.present = &present_hook;
  hooks.wait_for_key = &wait_for_key_hook;
  hooks.poll_keys = &poll_keys_hook;
  hooks.bell = &bell_hook;
  pc.set_hooks(hooks);
  Platform platform{dos, pc, pc};
  program(platform);
  // A program that comes back did not end through DOS: never a success.
  std::abort();
}
