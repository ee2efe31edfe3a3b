#include "hosting/key_decoder.h"

#include "hosting/cp437.h"
#include "keys/key_table.h"
#include "platform/control_characters.h"
#include "platform/named_keys.h"
#include "platform/utf8.h"
#include "sim/us_layout.h"

namespace {

// A terminal's string (OSC, DCS, APC, PM, SOS) longer than this without its
// end is dropped as far as it goes.
constexpr size_t STRING_MAX_LENGTH = 2048;

constexpr uint8_t STRING_TERMINATOR_C1 = 0x9C;
constexpr uint8_t CSI_C1 = 0x9B;
// U+009B in UTF-8: C2h then CSI_C1.
constexpr uint8_t UTF8_C1_LEAD = 0xC2;

// ESC [ M, then the mouse report's three fields: button, column, row.
constexpr size_t MOUSE_REPORT_START = 3;
constexpr int MOUSE_REPORT_FIELDS = 3;

KeyDecodeResult found(BiosKey key, size_t consumed) {
  return {KeyDecodeStatus::FOUND, key, consumed};
}
KeyDecodeResult none(size_t consumed) { return {KeyDecodeStatus::NONE, 0, consumed}; }
KeyDecodeResult partial() { return {KeyDecodeStatus::PARTIAL, 0, 0}; }

// The modifiers a key's second parameter names: 1 and the sum of Shift 1,
// Alt 2 and Ctrl 4 (Meta 8 and the lock keys above it the PC lacks).
KeyModifier modifier_of(unsigned parameter) {
  const unsigned held = parameter > 1 ? parameter - 1 : 0;
  return key_modifier((held & 1) != 0, (held & 4) != 0, (held & 2) != 0);
}

// The word the table's sequence of this form and code gives with the
// modifier, or 0 where it names no key.
BiosKey table_key(KeySequenceForm form, unsigned code, KeyModifier modifier) {
  for (const KeySequence& s : KEY_SEQUENCES) {
    if (s.form == form && s.code == code) return key_form(s.forms, modifier);
  }
  return 0;
}

bool is_parameter(uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool is_intermediate(uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool is_final(uint8_t b) { return b >= 0x40 && b <= 0x7E; }

// What follows ESC [ or ESC O at `start`: parameters, intermediates, a final
// byte. `csi` tells the two apart (SS3 keys never take the tilde form). The
// first parameter is a tilde key's number, the second the modifiers; a
// sub-parameter after a colon says nothing the PC can use.
KeyDecodeResult decode_sequence(std::span<const uint8_t> bytes, size_t start, bool csi,
                                bool timeout_expired) {
  unsigned parameters[2] = {0, 0};
  size_t index = 0;
  bool in_sub_parameter = false;
  bool private_marker = false;
  bool has_intermediate = false;
  for (size_t i = start; i < bytes.size(); ++i) {
    const uint8_t b = bytes[i];
    if (i + 1 > KEY_SEQUENCE_MAX_BYTES) return none(i);
    if (is_parameter(b) && !has_intermediate) {
      if (b >= '0' && b <= '9') {
        if (index < 2 && !in_sub_parameter && parameters[index] < 1000) {
          parameters[index] = parameters[index] * 10 + (b - '0');
        }
      } else if (b == ';') {
        ++index;
        in_sub_parameter = false;
      } else if (b == ':') {
        in_sub_parameter = true;
      } else {
        private_marker = true;  // < = > ?: never a key
      }
      continue;
    }
    if (is_intermediate(b)) {
      has_intermediate = true;
      continue;
    }
    // A byte that cannot continue the sequence ends it unfinished; it is
    // decoded on its own next time, so an Esc in it is not lost.
    if (!is_final(b)) return none(i);
    const size_t consumed = i + 1;
    if (private_marker || has_intermediate) return none(consumed);
    const KeyModifier modifier = modifier_of(parameters[1]);
    BiosKey key = 0;
    if (b == '~') {
      key = csi ? table_key(KeySequenceForm::CSI_TILDE, parameters[0], modifier) : 0;
    } else if (parameters[0] <= 1) {
      // Keys in this form carry 1 (or nothing) before their modifier; a
      // report such as a cursor position (CSI 12;40R) is no key.
      key = table_key(csi ? KeySequenceForm::CSI_FINAL : KeySequenceForm::SS3_FINAL, b, modifier);
    }
    return key != 0 ? found(key, consumed) : none(consumed);
  }
  // Unfinished. Once the timeout has passed the rest is not coming: drop
  // what there is rather than let it out as characters.
  return timeout_expired ? none(bytes.size()) : partial();
}

// Alt with the key of an ASCII byte, as the PC gives it (keys.txt): character
// code 0 and the key's scan code, the top row's from 78h on.
KeyDecodeResult alt_key(uint8_t character, size_t consumed) {
  const KeyRow* row = us_key_row(scan_code_of(us_key_for(character)));
  const BiosKey key = row != nullptr ? row->forms.alt : 0;
  return key != 0 ? found(key, consumed) : none(consumed);
}

bool is_continuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// The length of the mouse report at the start of `bytes`, 0 while it is
// unfinished. In UTF-8 (the terminal's 1005 mode) a field past 95 is a
// character of two bytes; a lead byte without its continuation is a raw
// byte of the older form.
size_t mouse_report_length(std::span<const uint8_t> bytes, bool utf8) {
  size_t i = MOUSE_REPORT_START;
  for (int field = 0; field < MOUSE_REPORT_FIELDS; ++field) {
    if (i >= bytes.size()) return 0;
    const uint8_t b = bytes[i++];
    if (utf8 && b >= UTF8_C1_LEAD && b <= 0xDF) {
      if (i >= bytes.size()) return 0;
      if (is_continuation(bytes[i])) ++i;
    }
  }
  return i;
}

// ESC ] (OSC), ESC P (DCS), ESC _ (APC), ESC ^ (PM), ESC X (SOS): a string
// a terminal sends as an answer, never a key, up to BEL (OSC's other end) or
// the string terminator ESC \.
bool starts_string(uint8_t second) {
  return second == ']' || second == 'P' || second == '_' || second == '^' || second == 'X';
}

KeyDecodeResult decode_string(std::span<const uint8_t> bytes, bool timeout_expired) {
  for (size_t i = 2; i < bytes.size(); ++i) {
    if (i >= STRING_MAX_LENGTH) return none(i);
    const uint8_t b = bytes[i];
    if (b == CHAR_BEL || b == STRING_TERMINATOR_C1) return none(i + 1);
    if (b == CODE_ESCAPE) {
      if (i + 1 == bytes.size()) return timeout_expired ? none(i + 1) : partial();
      // ESC \ ends it; any other ESC ends it unfinished and begins a key.
      return bytes[i + 1] == '\\' ? none(i + 2) : none(i);
    }
  }
  return timeout_expired ? none(bytes.size()) : partial();
}

KeyDecodeResult decode_escape(std::span<const uint8_t> bytes, bool timeout_expired,
                               KeySource source, bool utf8) {
  if (bytes.size() == 1) return timeout_expired ? found(KEY_ESCAPE, 1) : partial();
  const uint8_t second = bytes[1];
  if (source == KeySource::TERMINAL && starts_string(second) &&
      !(bytes.size() == 2 && timeout_expired)) {
    return decode_string(bytes, timeout_expired);
  }
  // ESC [ M and three bytes: a mouse report of a terminal left in that mode.
  if (source == KeySource::TERMINAL && second == '[' && bytes.size() >= 3 && bytes[2] == 'M') {
    const size_t length = mouse_report_length(bytes, utf8);
    if (length != 0) return none(length);
    return timeout_expired ? none(bytes.size()) : partial();
  }
  // ESC [ and ESC O with nothing after them in time: Alt-[ and Alt-O from
  // the terminal; a pipe has no Alt, so there they are Esc and the byte.
  if ((second == '[' || second == 'O') && bytes.size() == 2 && timeout_expired) {
    return source == KeySource::TERMINAL ? alt_key(second, 2) : found(KEY_ESCAPE, 1);
  }
  if (second == '[') {
    // ESC [ [ A..E: the Linux console's F1-F5.
    if (bytes.size() >= 3 && bytes[2] == '[') {
      if (bytes.size() == 3) return timeout_expired ? none(3) : partial();
      const uint8_t f = bytes[3];
      const BiosKey key = table_key(KeySequenceForm::CSI_BRACKET_FINAL, f, KeyModifier::NONE);
      if (key != 0) return found(key, 4);
      return is_final(f) ? none(4) : none(3);
    }
    return decode_sequence(bytes, 2, true, timeout_expired);
  }
  if (second == 'O') return decode_sequence(bytes, 2, false, timeout_expired);
  // Esc and, in the same burst from the terminal, a byte that starts no
  // sequence: the terminal's Alt with that key, which the line editor
  // ignores. From a pipe, a file or a cooked terminal the bytes of a line
  // come together whatever the timing, so Esc there is the Esc key and the
  // byte a key of its own (Esc before the line's end must not eat the Enter).
  // So is Esc before a character beyond ASCII.
  if (second < 0x80 && source == KeySource::TERMINAL) return alt_key(second, 2);
  return found(KEY_ESCAPE, 1);
}

KeyDecodeResult decode_utf8(std::span<const uint8_t> bytes, bool timeout_expired) {
  const Utf8Sequence sequence = utf8_sequence(bytes.data(), bytes.size());
  if (sequence.cut_short) return timeout_expired ? none(1) : partial();
  if (sequence.length == 0) return none(1);
  const std::optional<uint8_t> code = cp437_from_code_point(sequence.code_point);
  return code ? found(*code, sequence.length) : none(sequence.length);
}

// CSI as a C1 control at the start of `bytes`: the bytes it takes (0: none).
size_t c1_csi_length(std::span<const uint8_t> bytes, const uint8_t* eight_bit_codes) {
  if (bytes.empty()) return 0;
  if (eight_bit_codes != nullptr) {
    return bytes[0] == CSI_C1 && eight_bit_codes[CSI_C1 - 0x80] == 0 ? 1 : 0;
  }
  // A raw 9Bh is never text in UTF-8.
  if (bytes[0] == CSI_C1) return 1;
  return bytes.size() >= 2 && bytes[0] == UTF8_C1_LEAD && bytes[1] == CSI_C1 ? 2 : 0;
}

}  // namespace

int partial_key_wait_ms(std::span<const uint8_t> bytes, const uint8_t* eight_bit_codes) {
  if (bytes.empty()) return -1;
  if (c1_csi_length(bytes, eight_bit_codes) != 0) return REPORT_TIMEOUT_MS;
  if (bytes[0] == CODE_ESCAPE) {
    const bool alt_alone = bytes.size() == 2 && (bytes[1] == '[' || bytes[1] == 'O');
    return bytes.size() == 1 || alt_alone ? ESC_TIMEOUT_MS : REPORT_TIMEOUT_MS;
  }
  return bytes[0] < 0x80 ? ESC_TIMEOUT_MS : -1;
}

KeyDecodeResult decode_key(std::span<const uint8_t> bytes, bool timeout_expired, KeySource source,
                           const uint8_t* eight_bit_codes) {
  if (bytes.empty()) return partial();
  const uint8_t first = bytes[0];
  if (first == CODE_ESCAPE) {
    return decode_escape(bytes, timeout_expired, source, eight_bit_codes == nullptr);
  }
  // Only a terminal sends C1 controls; in a pipe's text they are bytes.
  const size_t csi = source == KeySource::TERMINAL ? c1_csi_length(bytes, eight_bit_codes) : 0;
  if (csi != 0) return decode_sequence(bytes, csi, true, timeout_expired);
  if (first == CHAR_CR && source == KeySource::PIPE) {
    // CR LF is one Enter; a CR alone is Enter too, once it is clear that no
    // LF follows.
    if (bytes.size() == 1) return timeout_expired ? found(KEY_ENTER, 1) : partial();
    return found(KEY_ENTER, bytes[1] == CHAR_LF ? 2 : 1);
  }
  // DEL is the terminal's Backspace; LF is Enter only in a pipe (in a
  // terminal it is Ctrl-J). Every other ASCII byte is its US-layout key.
  if (first == CHAR_DEL) return found(KEY_BACKSPACE, 1);
  if (first == CHAR_LF && source == KeySource::PIPE) return found(KEY_ENTER, 1);
  if (first < CHAR_DEL) return found(us_key_for(first), 1);
  if (eight_bit_codes != nullptr) {
    const uint8_t code = eight_bit_codes[first - 0x80];
    return code != 0 ? found(code, 1) : none(1);
  }
  return decode_utf8(bytes, timeout_expired);
}
