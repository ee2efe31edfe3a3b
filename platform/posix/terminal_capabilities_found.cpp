#include "terminal_capabilities_found.h"

#include <cstring>

#include "terminal_capabilities_from_entry.h"

bool find_terminal_capabilities(const char* term, const TerminfoPlaces& places,
                                TerminalCapabilities& caps) {
  caps = ansi_capabilities();
  if (term == nullptr || *term == '\0') return true;
  if (std::strcmp(term, "dumb") == 0) return false;
  // Read once, at the start; zeroed data, so only the pages the entry
  // fills are ever touched (a few KiB against the 32 KiB it may need).
  static uint8_t bytes[TERMINFO_READ_BYTES];
  TerminfoEntry entry;
  if (!read_terminfo_entry(term, places, bytes, entry)) return true;
  return capabilities_from_entry(entry, caps);
}

bool find_terminal_capabilities(const char* term, TerminalCapabilities& caps) {
  return find_terminal_capabilities(term, terminfo_places_from_environment(), caps);
}
