/*
 * Works out what a terminal can take by comparing what its terminfo capabilities expand to, byte
 * for byte, with ANSI sequences. find_terminal_capabilities starts from the ANSI set, loads the
 * terminal's entry, then settles the fields one by one. The load has to come before the helpers,
 * which query the loaded entry. When the result is false, caps may be only partly settled.
 */
#include "posix/terminal_capabilities_found.h"

#include <cstring>
#include <string_view>

#include "posix_system/terminfo.h"

namespace {

constexpr int ROOM = CAPABILITY_MAX_BYTES;

// Capability `name` expanded with (p1, p2) is exactly `wanted`.
bool gives(const char* name, int p1, int p2, std::string_view wanted) {
  char bytes[ROOM];
  const int length = terminfo_string(name, true, p1, p2, bytes, ROOM);
  return length >= 0 && std::string_view(bytes, static_cast<size_t>(length)) == wanted;
}

// Arguments count from 0 and the sequences from 1: row 4, column 9 must give 5;10.
bool takes_ansi_moves() {
  return gives("cup", 4, 9, "\x1b[5;10H") && gives("cup", 0, 0, "\x1b[1;1H") &&
         gives("cuf", 3, 0, "\x1b[3C") && gives("cub", 3, 0, "\x1b[3D") &&
         gives("cud", 3, 0, "\x1b[3B") && gives("cuu", 3, 0, "\x1b[3A") &&
         gives("el", 0, 0, "\x1b[K") && gives("ed", 0, 0, "\x1b[J");
}

// The renderer's own expansion of the cursor address agrees with the
// library's, over the screen's corners and a middle.
bool own_cursor_address(CapabilityString& address) {
  char form[ROOM];
  const int length = terminfo_string("cup", false, 0, 0, form, ROOM);
  if (length < 0 || !set_capability(address, std::string_view(form, static_cast<size_t>(length)))) {
    return false;
  }
  // 254 is the last position, counted from 0, on a side of 255 cells, the most terminal_size
  // reports.
  constexpr int POINTS[][2] = {{0, 0}, {4, 9}, {24, 79}, {0, 254}, {254, 0}, {254, 254}};
  for (const auto& p : POINTS) {
    char ours[ROOM];
    const int n = expand_capability(address.view(), p[0], p[1], ours, ROOM);
    if (n < 0 || !gives("cup", p[0], p[1], std::string_view(ours, static_cast<size_t>(n)))) {
      return false;
    }
  }
  return true;
}

bool plain_string(const char* name, CapabilityString& s) {
  char bytes[ROOM];
  const int length = terminfo_string(name, false, 0, 0, bytes, ROOM);
  return length > 0 && set_capability(s, std::string_view(bytes, static_cast<size_t>(length)));
}

uint8_t colours() {
  const int count = terminfo_number("colors");
  if (count < 8 || !gives("setaf", 1, 0, "\x1b[31m") || !gives("setab", 1, 0, "\x1b[41m")) return 0;
  // Sixteen also needs the bright form, colour 9 as 91; a count of 256 still gives 16 at most.
  return count >= 16 && gives("setaf", 9, 0, "\x1b[91m") ? 16 : 8;
}

}  // namespace

bool find_terminal_capabilities(const char* term, int fd, TerminalCapabilities& caps) {
  caps = ansi_capabilities();
  // No name, or further down a name whose entry does not load, leaves the ANSI set as it is.
  if (term == nullptr || *term == '\0') return true;
  if (std::strcmp(term, "dumb") == 0) return false;
  if (!terminfo_load(term, fd)) return true;
  if (!plain_string("el", caps.erase_line) || !plain_string("ed", caps.erase_below)) return false;
  caps.ansi_moves = takes_ansi_moves();
  if (caps.ansi_moves) {
    caps.column_address = gives("hpa", 9, 0, "\x1b[10G");
  } else {
    caps.column_address = false;
    if (!own_cursor_address(caps.cursor_address)) return false;
  }
  caps.colours = colours();
  caps.autowrap_switch = gives("smam", 0, 0, "\x1b[?7h") && gives("rmam", 0, 0, "\x1b[?7l");
  // With am and no xenl, writing the last cell wraps at once and scrolls the screen, unless
  // autowrap can be switched off.
  caps.last_cell_scrolls = terminfo_flag("am") && !terminfo_flag("xenl") && !caps.autowrap_switch;
  char shown[ROOM];
  const int length = terminfo_string("cnorm", false, 0, 0, shown, ROOM);
  caps.cursor_visibility =
      length > 0 && std::string_view(shown, static_cast<size_t>(length)).find("\x1b[?25h") !=
                        std::string_view::npos;
  return true;
}
