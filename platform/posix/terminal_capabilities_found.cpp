#include "posix/terminal_capabilities_found.h"

#include <cstring>

#include "sim/large_zero_data.h"
#include "terminal/terminal_capabilities_from_entry.h"

namespace {

// Read once, at the start, and zero-initialised: only the pages the entry
// fills are touched, one for the usual entry of under 4 KiB, as the buffer
// starts a page.
alignas(4096) LARGE_ZERO_DATA uint8_t g_entry_bytes[TERMINFO_READ_BYTES];

}  // namespace

bool find_terminal_capabilities(const char* term, const TerminfoPlaces& places,
                                TerminalCapabilities& caps) {
  caps = ansi_capabilities();
  if (term == nullptr || *term == '\0') return true;
  if (std::strcmp(term, "dumb") == 0) return false;
  TerminfoEntry entry;
  if (!read_terminfo_entry(term, places, g_entry_bytes, entry)) return true;
  return capabilities_from_entry(entry, caps);
}

bool find_terminal_capabilities(const char* term, TerminalCapabilities& caps) {
  return find_terminal_capabilities(term, terminfo_places_from_environment(), caps);
}
