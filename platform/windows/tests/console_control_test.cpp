// The console's control events: the break key's, handled, and the ones that
// end the process, which put the console's modes back first.
#include "windows/console_host.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Filled by note_mode in call order. It is global because the console calls its mode setter
// through a plain function pointer with no context argument, so each case has to clear it first.
std::vector<std::pair<HANDLE, DWORD>> g_modes_set;

BOOL WINAPI note_mode(HANDLE handle, DWORD mode) {
  g_modes_set.emplace_back(handle, mode);
  return TRUE;
}

TEST(ConsoleControl, EventsThatEndTheProcessPutTheModesBack) {
  // Made-up handle values: note_mode only stores them for comparison, so no real console is
  // touched through them.
  const auto input = reinterpret_cast<HANDLE>(0x10);
  const auto output = reinterpret_cast<HANDLE>(0x20);
  // The order counts, since vectors compare element by element: the input mode has to be put back
  // before the output mode.
  const std::vector<std::pair<HANDLE, DWORD>> found = {{input, 0x1F7}, {output, 0x0003}};
  struct Case {
    const char* name;
    DWORD event;
    BOOL handled;
    bool modes_back;
  };
  const Case cases[] = {
      {"Ctrl-C is the break key", CTRL_C_EVENT, TRUE, false},
      {"Ctrl-Break is the break key", CTRL_BREAK_EVENT, TRUE, false},
      {"closing the console", CTRL_CLOSE_EVENT, FALSE, true},
      {"logging off", CTRL_LOGOFF_EVENT, FALSE, true},
      {"shutting down", CTRL_SHUTDOWN_EVENT, FALSE, true},
  };
  for (const Case& c : cases) {
    ConsoleHost host;
    host.input = input;
    host.output = output;
    host.input_mode = found[0].second;
    host.output_mode = found[1].second;
    host.input_mode_changed = true;
    host.output_mode_known = true;
    host.set_console_mode = &note_mode;
    g_modes_set.clear();
    EXPECT_EQ(console_control(host, c.event), c.handled) << c.name;
    // An event that is handled leaves the process running, so the expected list is empty: no mode
    // may be set at all.
    EXPECT_EQ(g_modes_set, c.modes_back ? found : decltype(found){}) << c.name;
  }
}

}  // namespace
