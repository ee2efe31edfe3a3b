// A compiled terminal database entry from outside: the reader refuses it or
// gives views that lie within its bytes, and what the renderer takes from
// it fits the renderer's buffers. The same bytes, as a form, through the
// expander with parameters from its first two bytes: it never writes past
// its buffer and never reads past the form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "terminal/terminal_capabilities.h"
#include "terminal/terminal_capabilities_from_entry.h"
#include "terminal/terminfo_entry.h"

namespace {

bool within(std::span<const uint8_t> part, std::span<const uint8_t> whole) {
  return part.empty() || (part.data() >= whole.data() &&
                          part.data() + part.size() <= whole.data() + whole.size());
}

void check_capability(const CapabilityString& s) {
  if (s.length > CAPABILITY_MAX_BYTES) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  TerminfoEntry entry;
  if (parse_terminfo_entry(bytes, entry) == TerminfoParse::OK) {
    if (!within(entry.flags, bytes) || !within(entry.numbers, bytes) ||
        !within(entry.string_offsets, bytes) || !within(entry.table, bytes)) {
      std::abort();
    }
    for (uint16_t i = 0; i < 400; ++i) {
      std::string_view text;
      if (terminfo_string(entry, static_cast<TerminfoString>(i), text) &&
          !within({reinterpret_cast<const uint8_t*>(text.data()), text.size() + 1}, entry.table)) {
        std::abort();
      }
      terminfo_flag(entry, static_cast<TerminfoFlag>(i));
      terminfo_number(entry, static_cast<TerminfoNumber>(i));
    }
    TerminalCapabilities caps;
    capabilities_from_entry(entry, caps);
    check_capability(caps.cursor_address);
    check_capability(caps.erase_line);
    check_capability(caps.erase_below);
  }
  if (size >= 2) {
    char out[CAPABILITY_MAX_BYTES];
    const std::string_view form(reinterpret_cast<const char*>(data) + 2, size - 2);
    const int n = expand_capability(form, data[0], data[1], out, sizeof out);
    if (n > static_cast<int>(sizeof out)) std::abort();
  }
  return 0;
}
