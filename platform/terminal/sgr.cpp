/*
 * Builds the escape sequence that takes the terminal from one PC attribute's colours to another's,
 * naming only the colours that change. 1Eh to 71h gives ESC [ 34;47 m; two attributes with the
 * same key give an empty sequence.
 */
#include "terminal/sgr.h"

namespace {

void append(SgrSequence& s, char c) { s.bytes[s.length++] = c; }

void append_number(SgrSequence& s, uint8_t n) {  // 30..107
  // The hundreds digit is written only from 100 up: 97 gives "97", 104 gives "104".
  if (n >= 100) append(s, static_cast<char>('0' + n / 100));
  append(s, static_cast<char>('0' + (n / 10) % 10));
  append(s, static_cast<char>('0' + n % 10));
}

}  // namespace

SgrSequence sgr_transition(uint8_t from, uint8_t to) {
  SgrSequence s;
  from = colour_key(from);
  to = colour_key(to);
  if (from == to) return s;
  append(s, '\x1b');
  append(s, '[');
  // For the default colours no number is written: ESC [ m alone resets both.
  if (to != DEFAULT_ATTRIBUTE) {
    // From the default colours both must be set: the terminal's defaults
    // are not the PC's black and grey.
    const bool from_default = from == DEFAULT_ATTRIBUTE;
    const bool set_foreground = from_default || sgr_foreground(from) != sgr_foreground(to);
    const bool set_background = from_default || sgr_background(from) != sgr_background(to);
    if (set_foreground) append_number(s, sgr_foreground(to));
    if (set_foreground && set_background) append(s, ';');
    if (set_background) append_number(s, sgr_background(to));
  }
  append(s, 'm');
  return s;
}
