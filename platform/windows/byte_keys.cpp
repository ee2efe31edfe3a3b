/*
 * Turns the start of a byte sequence into one BIOS key, or tells the caller how many bytes to drop
 * or that more are needed. ASCII is settled by the first byte alone; bytes from 80h up go through
 * a UTF-8 decoder and then the code page 437 lookup.
 */
#include "byte_keys.h"

#include "code_page.h"
#include "control_characters.h"
#include "named_keys.h"
#include "us_layout.h"

namespace {

ByteKey found(BiosKey key, size_t consumed) { return {ByteKeyStatus::FOUND, key, consumed}; }
ByteKey none(size_t consumed) { return {ByteKeyStatus::NONE, 0, consumed}; }

bool is_continuation(uint8_t b) { return (b & 0xC0) == 0x80; }

ByteKey utf8_key(std::span<const uint8_t> bytes, bool ended) {
  const uint8_t lead = bytes[0];
  size_t length = 0;
  char32_t code_point = 0;
  // The second byte's range shuts out overlong forms, surrogates and values
  // above U+10FFFF.
  uint8_t low = 0x80;
  uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0Fu;
    low = lead == 0xE0 ? 0xA0 : low;
    high = lead == 0xED ? 0x9F : high;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07u;
    low = lead == 0xF0 ? 0x90 : low;
    high = lead == 0xF4 ? 0x8F : high;
  } else {
    return none(1);
  }
  for (size_t i = 1; i < length; ++i) {
    // At the end of input just the lead is dropped; the continuation bytes left behind then go one
    // by one, as none can be a lead.
    if (i >= bytes.size()) return ended ? none(1) : ByteKey{};
    const uint8_t b = bytes[i];
    // A wrong byte is not consumed with the lead, so it is looked at again as a start: 41h after
    // C3h still gives its key.
    if (i == 1 ? (b < low || b > high) : !is_continuation(b)) return none(1);
    // For C3h A9h, 03h shifted left by 6 is C0h, and 29h added in gives U+00E9.
    code_point = (code_point << 6) | (b & 0x3Fu);
  }
  const auto code = cp437_from_unicode(code_point);
  return code ? found(bios_key(0, *code), length) : none(length);
}

}  // namespace

ByteKey key_from_bytes(std::span<const uint8_t> bytes, bool ended, bool after_cr) {
  if (bytes.empty()) return ByteKey{};
  const uint8_t first = bytes[0];
  if (first == CHAR_LF && after_cr) return none(1);
  if (first == CHAR_LF || first == CHAR_CR) return found(KEY_ENTER, 1);
  if (first == CHAR_DEL) return found(KEY_BACKSPACE, 1);
  if (first < CHAR_DEL) return found(us_key_for(first), 1);
  return utf8_key(bytes, ended);
}
