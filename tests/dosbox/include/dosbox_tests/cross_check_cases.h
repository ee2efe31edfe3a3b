#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One service call of a cross-check case, made the same way by the program
// DOSBox runs and by the driver over the simulated PC.
enum class CallKind : uint8_t {
  SET_VIDEO_MODE,             // 10h/00h: a = mode
  SET_CURSOR_POSITION,        // 10h/02h: a = row, b = column
  READ_CURSOR_POSITION,       // 10h/03h: keeps row, column
  SCROLL_WINDOW_UP,           // 10h/06h: a = lines, b = attribute, c..f = top, left, bottom, right
  READ_CHARACTER_ATTRIBUTE,   // 10h/08h: keeps character, attribute
  WRITE_CHARACTER_ATTRIBUTE,  // 10h/09h: a = character, b = attribute, count
  TELETYPE_OUTPUT,            // 10h/0Eh: a = character
  READ_VIDEO_MODE,            // 10h/0Fh: keeps mode, columns
  READ_FONT_INFORMATION,      // 10h/11h/30h: a = DL given; keeps DL
  DIRECT_CONSOLE_OUTPUT,      // 21h/06h: a = character
  FILL_PATTERN,               // direct stores of the pattern (dump_layout.h)
};

struct ServiceCall {
  CallKind kind{};
  uint8_t a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
  uint16_t count = 0;
};

struct CrossCheckCase {
  std::string name;  // as the known differences name it
  std::vector<ServiceCall> calls;
};

// Every case; each starts with a set of mode 3 (added here), so DOSBox's
// prompt and the simulated PC's start state are gone alike.
const std::vector<CrossCheckCase>& cross_check_cases();

// What each register byte kept by a case's calls stands for, in order:
// "call 4 (03h) row".
std::vector<std::string> kept_register_names(const CrossCheckCase& c);

// The DOS name of case i's program and dump: CASE01.COM, CASE01.BIN.
std::string case_file_stem(size_t index);
