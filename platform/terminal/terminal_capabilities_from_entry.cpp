#include "terminal/terminal_capabilities_from_entry.h"

#include <cstring>
#include <string_view>

namespace {

constexpr int ROOM = CAPABILITY_MAX_BYTES;
// Room for a form only compared or expanded, never kept: xterm's colour
// forms, with their conditions, run past 60 bytes.
constexpr int FORM_ROOM = 256;

// The entry's string `name` without its padding ($<...>), which only a
// terminal on a slow line needs, into `out`: its length, or -1 when the
// entry lacks it or it does not fit in `room`.
int string_of(const TerminfoEntry& entry, TerminfoString name, char* out, int room) {
  std::string_view text;
  if (!terminfo_string(entry, name, text)) return -1;
  int length = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      const size_t end = text.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    if (length == room) return -1;
    out[length++] = text[i];
  }
  return length;
}

// String `name` expanded with (p1, p2) is exactly `wanted`.
bool gives(const TerminfoEntry& entry, TerminfoString name, int p1, int p2,
           std::string_view wanted) {
  char form[FORM_ROOM];
  const int length = string_of(entry, name, form, FORM_ROOM);
  if (length < 0) return false;
  char bytes[ROOM];
  const int n = expand_capability(std::string_view(form, static_cast<size_t>(length)), p1, p2,
                                  bytes, ROOM);
  return n >= 0 && std::string_view(bytes, static_cast<size_t>(n)) == wanted;
}

bool takes_ansi_moves(const TerminfoEntry& e) {
  using S = TerminfoString;
  return gives(e, S::CURSOR_ADDRESS, 4, 9, "\x1b[5;10H") &&
         gives(e, S::CURSOR_ADDRESS, 0, 0, "\x1b[1;1H") &&
         gives(e, S::PARM_RIGHT_CURSOR, 3, 0, "\x1b[3C") &&
         gives(e, S::PARM_LEFT_CURSOR, 3, 0, "\x1b[3D") &&
         gives(e, S::PARM_DOWN_CURSOR, 3, 0, "\x1b[3B") &&
         gives(e, S::PARM_UP_CURSOR, 3, 0, "\x1b[3A") &&
         gives(e, S::CLR_EOL, 0, 0, "\x1b[K") && gives(e, S::CLR_EOS, 0, 0, "\x1b[J");
}

// The entry's cursor address, which the renderer expands itself: kept
// only when it expands, into the renderer's buffer, at the corners of the
// largest screen and a middle.
bool own_cursor_address(const TerminfoEntry& entry, CapabilityString& address) {
  char form[ROOM];
  const int length = string_of(entry, TerminfoString::CURSOR_ADDRESS, form, ROOM);
  if (length < 0 || !set_capability(address, std::string_view(form, static_cast<size_t>(length)))) {
    return false;
  }
  constexpr int POINTS[][2] = {{0, 0}, {4, 9}, {24, 79}, {0, 254}, {254, 0}, {254, 254}};
  for (const auto& p : POINTS) {
    char bytes[ROOM];
    if (expand_capability(address.view(), p[0], p[1], bytes, ROOM) <= 0) return false;
  }
  return true;
}

bool plain_string(const TerminfoEntry& entry, TerminfoString name, CapabilityString& s) {
  char bytes[ROOM];
  const int length = string_of(entry, name, bytes, ROOM);
  return length > 0 && set_capability(s, std::string_view(bytes, static_cast<size_t>(length)));
}

uint8_t colours(const TerminfoEntry& e) {
  using S = TerminfoString;
  const int32_t count = terminfo_number(e, TerminfoNumber::MAX_COLORS);
  if (count < 8 || !gives(e, S::SET_A_FOREGROUND, 1, 0, "\x1b[31m") ||
      !gives(e, S::SET_A_BACKGROUND, 1, 0, "\x1b[41m")) {
    return 0;
  }
  return count >= 16 && gives(e, S::SET_A_FOREGROUND, 9, 0, "\x1b[91m") ? 16 : 8;
}

}  // namespace

bool capabilities_from_entry(const TerminfoEntry& entry, TerminalCapabilities& caps) {
  using S = TerminfoString;
  caps = ansi_capabilities();
  if (!plain_string(entry, S::CLR_EOL, caps.erase_line) ||
      !plain_string(entry, S::CLR_EOS, caps.erase_below)) {
    return false;
  }
  caps.ansi_moves = takes_ansi_moves(entry);
  if (caps.ansi_moves) {
    caps.column_address = gives(entry, S::COLUMN_ADDRESS, 9, 0, "\x1b[10G");
  } else {
    caps.column_address = false;
    if (!own_cursor_address(entry, caps.cursor_address)) return false;
  }
  caps.colours = colours(entry);
  caps.autowrap_switch = gives(entry, S::ENTER_AM_MODE, 0, 0, "\x1b[?7h") &&
                         gives(entry, S::EXIT_AM_MODE, 0, 0, "\x1b[?7l");
  caps.last_cell_scrolls = terminfo_flag(entry, TerminfoFlag::AUTO_RIGHT_MARGIN) &&
                           !terminfo_flag(entry, TerminfoFlag::EAT_NEWLINE_GLITCH) &&
                           !caps.autowrap_switch;
  char shown[FORM_ROOM];
  const int length = string_of(entry, S::CURSOR_NORMAL, shown, FORM_ROOM);
  caps.cursor_visibility =
      length > 0 && std::string_view(shown, static_cast<size_t>(length)).find("\x1b[?25h") !=
                        std::string_view::npos;
  return true;
}
