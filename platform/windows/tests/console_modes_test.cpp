// The console's input modes while the keys are ours, bit by bit: wine
// accepts modes that Windows refuses, so the bits are checked here.
#include "windows/console_modes.h"

#include <gtest/gtest.h>

namespace {

// What cmd leaves a console with: processed, line and echo input, mouse,
// insert and quick edit with the extended flags, auto position.
constexpr DWORD CMD_MODE = 0x1F7;
constexpr DWORD EXTENDED = ENABLE_INSERT_MODE | ENABLE_QUICK_EDIT_MODE | ENABLE_EXTENDED_FLAGS;

TEST(KeyInputMode, FromTheModesFound) {
  struct Case {
    const char* name;
    DWORD found;
    DWORD expected;
  };
  const Case cases[] = {
      {"cmd's console", CMD_MODE, EXTENDED | ENABLE_AUTO_POSITION | ENABLE_WINDOW_INPUT},
      {"nothing set", 0, ENABLE_WINDOW_INPUT},
      {"echo left on by a program that took line input off", ENABLE_ECHO_INPUT,
       ENABLE_WINDOW_INPUT},
      {"virtual terminal input and mouse", ENABLE_VIRTUAL_TERMINAL_INPUT | ENABLE_MOUSE_INPUT |
       ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT, ENABLE_WINDOW_INPUT},
      {"window input kept", ENABLE_WINDOW_INPUT | ENABLE_PROCESSED_INPUT, ENABLE_WINDOW_INPUT},
  };
  for (const Case& c : cases) {
    const DWORD mode = key_input_mode(c.found);
    EXPECT_EQ(mode, c.expected) << c.name << std::hex << " got " << mode;
    // Windows refuses echo without line input.
    EXPECT_FALSE((mode & ENABLE_ECHO_INPUT) != 0 && (mode & ENABLE_LINE_INPUT) == 0) << c.name;
  }
}

}  // namespace
