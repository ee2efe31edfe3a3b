/*
 * Converts request fields between text and numbers. The parsers return false for a malformed field
 * and then leave the caller's result untouched, because they store it only after the whole field
 * has passed. The append functions add fixed-width hex to the end of a string, with no separator.
 */
#include "real6calc/request_fields.h"

namespace {

// Output is upper case, though hex_value takes either case.
constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Exactly `count` hex digits into `value`, most significant first.
bool parse_hex(std::string_view field, std::size_t count, uint64_t& value) {
  // The exact length also bounds the shifts below: 12 digits fill 48 of the 64 bits.
  if (field.size() != count) return false;
  value = 0;
  for (char c : field) {
    int digit = hex_value(c);
    if (digit < 0) return false;
    value = (value << 4) | static_cast<uint64_t>(digit);
  }
  return true;
}

void append_hex_byte(std::string& out, uint8_t byte) {
  out.push_back(HEX_DIGITS[byte >> 4]);
  out.push_back(HEX_DIGITS[byte & 15]);
}

}  // namespace

bool parse_real_field(std::string_view field, Real6& value) {
  uint64_t bits;
  if (!parse_hex(field, 12, bits)) return false;
  // The last two digits are the lowest bits, so the bytes fill from the end: 870000000048 puts
  // 0x48 in bytes[5] and 0x87 in bytes[0].
  for (int i = 5; i >= 0; --i, bits >>= 8) value.bytes[i] = static_cast<uint8_t>(bits);
  return true;
}

bool parse_state_field(std::string_view field, uint32_t& state) {
  uint64_t bits;
  if (!parse_hex(field, 8, bits)) return false;
  state = static_cast<uint32_t>(bits);
  return true;
}

bool parse_int16_field(std::string_view field, int16_t& number) {
  bool negative = false;
  // At most one sign is removed, so "--2" fails at its second minus.
  if (!field.empty() && (field[0] == '-' || field[0] == '+')) {
    negative = field[0] == '-';
    field.remove_prefix(1);
  }
  if (field.empty()) return false;
  int32_t magnitude = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    // 32768 must pass here for the sake of -32768; without a minus it is refused below.
    if (magnitude > 32768) return false;  // also keeps the sum from overflowing
  }
  int32_t signed_value = negative ? -magnitude : magnitude;
  if (signed_value > INT16_MAX) return false;
  number = static_cast<int16_t>(signed_value);
  return true;
}

void append_real_hex(std::string& out, Real6 value) {
  for (uint8_t byte : value.bytes) append_hex_byte(out, byte);
}

void append_state_hex(std::string& out, uint32_t state) {
  for (int shift = 24; shift >= 0; shift -= 8) append_hex_byte(out, static_cast<uint8_t>(state >> shift));
}
