/*
 * Reads a compiled terminfo entry: a header of six 16-bit values, then names, flags, numbers,
 * string offsets and the string table. Parsing checks the layout once and records spans into the
 * caller's bytes without copying, so those bytes must outlive the entry and any text taken from
 * it. The lookups then index these spans and report a capability as missing when its index lies
 * past the end of its section.
 */
#include "terminal/terminfo_entry.h"

#include <cstring>

namespace {

constexpr size_t HEADER_BYTES = 12;
constexpr int LEGACY_MAGIC = 0432;    // 16-bit numbers
constexpr int EXTENDED_MAGIC = 01036;  // 32-bit numbers

int16_t short_at(std::span<const uint8_t> bytes, size_t at) {
  // Low byte first. The sign is kept because negative values mark absent or cancelled entries: FF
  // FF reads as -1.
  return static_cast<int16_t>(static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8)));
}

int32_t long_at(std::span<const uint8_t> bytes, size_t at) {
  // Each byte is widened before its shift, since a high byte of 80h or more shifted by 24 as an
  // int would reach the sign bit.
  const uint32_t u = static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
                     (static_cast<uint32_t>(bytes[at + 2]) << 16) |
                     (static_cast<uint32_t>(bytes[at + 3]) << 24);
  return static_cast<int32_t>(u);
}

// The offset of string `index`, or -1 when it is absent or cancelled.
int offset_of(const TerminfoEntry& entry, size_t index) {
  if (2 * index + 2 > entry.string_offsets.size()) return -1;
  const int16_t offset = short_at(entry.string_offsets, 2 * index);
  return offset < 0 ? -1 : offset;
}

}  // namespace

TerminfoParse parse_terminfo_entry(std::span<const uint8_t> bytes, TerminfoEntry& entry) {
  // Emptied first and filled only at the very end, so every failure leaves an empty entry and
  // never a half-read one.
  entry = TerminfoEntry{};
  if (bytes.size() > TERMINFO_MAX_BYTES) return TerminfoParse::TOO_LARGE;
  if (bytes.size() < HEADER_BYTES) return TerminfoParse::SHORT;
  const int magic = short_at(bytes, 0);
  if (magic != LEGACY_MAGIC && magic != EXTENDED_MAGIC) return TerminfoParse::BAD_MAGIC;
  // Only the numbers section widens with the second magic; counts and string offsets stay 16-bit
  // in both.
  const uint8_t number_bytes = magic == LEGACY_MAGIC ? 2 : 4;
  int16_t counts[5];
  for (size_t i = 0; i < 5; ++i) {
    counts[i] = short_at(bytes, 2 + 2 * i);
    // A negative count would turn into a huge size in the conversions below.
    if (counts[i] < 0) return TerminfoParse::BAD_COUNT;
  }
  const size_t name_bytes = static_cast<size_t>(counts[0]);
  const size_t flag_count = static_cast<size_t>(counts[1]);
  const size_t number_count = static_cast<size_t>(counts[2]);
  const size_t string_count = static_cast<size_t>(counts[3]);
  const size_t table_bytes = static_cast<size_t>(counts[4]);

  // Each section after the last; the numbers start on an even byte. The
  // counts are below 32768, so these sums cannot wrap.
  const size_t flags_at = HEADER_BYTES + name_bytes;
  size_t numbers_at = flags_at + flag_count;
  // With 20 bytes of names and 37 flags, the flags run from 32 to 68 and the numbers start at 70,
  // after one padding byte.
  numbers_at += numbers_at % 2;
  const size_t strings_at = numbers_at + number_count * number_bytes;
  const size_t table_at = strings_at + 2 * string_count;
  const size_t end = table_at + table_bytes;
  if (end > bytes.size()) return TerminfoParse::SHORT;
  // The names must end in a NUL. The zero test comes first, as without names the byte before the
  // flags belongs to the header.
  if (name_bytes == 0 || bytes[flags_at - 1] != 0) return TerminfoParse::BAD_NAMES;

  TerminfoEntry parsed;
  parsed.flags = bytes.subspan(flags_at, flag_count);
  parsed.numbers = bytes.subspan(numbers_at, number_count * number_bytes);
  parsed.number_bytes = number_bytes;
  parsed.string_offsets = bytes.subspan(strings_at, 2 * string_count);
  parsed.table = bytes.subspan(table_at, table_bytes);
  // Every string present lies in the table and ends there, so that no
  // reading of one ever goes past it.
  for (size_t i = 0; i < string_count; ++i) {
    const int16_t offset = short_at(parsed.string_offsets, 2 * i);
    if (offset < 0) continue;  // -1 absent, -2 cancelled
    const auto at = static_cast<size_t>(offset);
    // The offset is compared first, so the length given to memchr cannot wrap below zero.
    if (at >= table_bytes ||
        std::memchr(parsed.table.data() + at, 0, table_bytes - at) == nullptr) {
      return TerminfoParse::BAD_OFFSET;
    }
  }
  entry = parsed;
  return TerminfoParse::OK;
}

bool terminfo_flag(const TerminfoEntry& entry, TerminfoFlag flag) {
  const auto index = static_cast<size_t>(flag);
  // Only a byte of exactly 1 counts as set; any other value reads as false.
  return index < entry.flags.size() && entry.flags[index] == 1;
}

int32_t terminfo_number(const TerminfoEntry& entry, TerminfoNumber number) {
  const size_t at = static_cast<size_t>(number) * entry.number_bytes;
  if (at + entry.number_bytes > entry.numbers.size()) return -1;
  const int32_t value =
      entry.number_bytes == 2 ? short_at(entry.numbers, at) : long_at(entry.numbers, at);
  // Absent and cancelled numbers both come back as -1.
  return value < 0 ? -1 : value;
}

bool terminfo_string(const TerminfoEntry& entry, TerminfoString string, std::string_view& text) {
  const int offset = offset_of(entry, static_cast<size_t>(string));
  // This bound keeps the length below from wrapping. On failure text is left as it was; a string
  // that is present but empty still returns true.
  if (offset < 0 || static_cast<size_t>(offset) >= entry.table.size()) return false;
  const auto* start = entry.table.data() + offset;
  const auto* nul = static_cast<const uint8_t*>(
      std::memchr(start, 0, entry.table.size() - static_cast<size_t>(offset)));
  if (nul == nullptr) return false;
  text = std::string_view(reinterpret_cast<const char*>(start), static_cast<size_t>(nul - start));
  return true;
}
