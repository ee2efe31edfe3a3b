#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// A compiled entry of the terminal database (terminfo), read in place from
// its bytes: a header of six 16-bit little-endian counts, the names, the
// flags (a byte each), the numbers (16 or 32 bits each, by the magic), the
// strings (16-bit offsets) and their table. Only the standard capabilities
// are read; the extended part after them is left alone. The bytes come
// from outside: every count and offset is checked against them.

// The largest entry the database writes.
inline constexpr size_t TERMINFO_MAX_BYTES = 32768;

// The capabilities the renderer uses, by their place in an entry's tables
// (the same in every compiled entry).
enum class TerminfoFlag : uint16_t {
  AUTO_RIGHT_MARGIN = 1,   // am
  EAT_NEWLINE_GLITCH = 4,  // xenl
};
enum class TerminfoNumber : uint16_t {
  MAX_COLORS = 13,  // colors
};
enum class TerminfoString : uint16_t {
  CLR_EOL = 6,              // el
  CLR_EOS = 7,              // ed
  COLUMN_ADDRESS = 8,       // hpa
  CURSOR_ADDRESS = 10,      // cup
  CURSOR_NORMAL = 16,       // cnorm
  PARM_DOWN_CURSOR = 107,   // cud
  PARM_LEFT_CURSOR = 111,   // cub
  PARM_RIGHT_CURSOR = 112,  // cuf
  PARM_UP_CURSOR = 114,     // cuu
  ENTER_AM_MODE = 151,      // smam
  EXIT_AM_MODE = 152,       // rmam
  SET_A_FOREGROUND = 359,   // setaf
  SET_A_BACKGROUND = 360,   // setab
};

// Views into the entry's bytes, which must outlive it.
struct TerminfoEntry {
  std::span<const uint8_t> flags;
  std::span<const uint8_t> numbers;
  uint8_t number_bytes = 2;
  std::span<const uint8_t> string_offsets;  // two bytes each
  std::span<const uint8_t> table;
};

enum class TerminfoParse : uint8_t {
  OK,
  SHORT,          // smaller than its header, or than the header's counts
  TOO_LARGE,      // more than TERMINFO_MAX_BYTES
  BAD_MAGIC,      // not a compiled entry
  BAD_COUNT,      // a negative count
  BAD_NAMES,      // names not ended by a NUL
  BAD_OFFSET,     // a string outside its table, or not ended within it
};

TerminfoParse parse_terminfo_entry(std::span<const uint8_t> bytes, TerminfoEntry& entry);

// Absent, cancelled or out of the entry's tables: false, -1, false.
bool terminfo_flag(const TerminfoEntry& entry, TerminfoFlag flag);
int32_t terminfo_number(const TerminfoEntry& entry, TerminfoNumber number);
// The string's bytes, without its NUL, into `text`.
bool terminfo_string(const TerminfoEntry& entry, TerminfoString string, std::string_view& text);
