#include <algorithm>

#include "real/core/digit_reader.h"
#include "real/core/fixed_text.h"
#include "real/core/real_bits.h"
#include "real/core/round_digits.h"
#include "real/core/text_bits.h"

namespace {

// Appends at a cursor; the length is stored once at the end.
struct TextWriter {
  char* cursor;
  void put(char c) { *cursor++ = c; }
};

// A fixed text of more than 11 digits, so k >= 0:
// digits 12345678901, k = 14, d = 2 -> 123456789010000.00
void write_fixed(TextWriter& out, DigitReader& reader, int k, int decimals) {
  for (int i = 0; i <= k; ++i) out.put(reader.next());
  if (decimals == 0) return;
  out.put('.');
  for (int written = 0; written < decimals; ++written) out.put(reader.next());
}

// digits 12346, k = 2, 5 significant -> 1.2346E+02; one significant -> 1E+02
void write_scientific(TextWriter& out, DigitReader& reader, int k, int significant) {
  out.put(reader.next());
  if (significant > 1) {
    out.put('.');
    for (int i = 1; i < significant; ++i) out.put(reader.next());
  }
  out.put('E');
  out.put(k < 0 ? '-' : '+');
  int magnitude = k < 0 ? -k : k;
  out.put(static_cast<char>('0' + magnitude / 10));
  out.put(static_cast<char>('0' + magnitude % 10));
}

}  // namespace

namespace real6_core {

void write_text_bits(RealText& text, uint64_t bits, int d) {
  // The sign bit alone decides, even for a zero or a value that rounds to 0.
  if (d >= 0) {
    int length = write_fixed_text(text.chars, bits, d);
    if (length >= 0) {
      text.length = static_cast<uint8_t>(length);
      return;
    }
  }
  bool negative = (bits & SIGN_BIT) != 0;
  DecimalDigits digits = digits_from_bits(bits);

  // write_fixed_text takes every fixed text of at most 11 digits, so a
  // fixed one here keeps 11 (k >= 0); a scientific one keeps -d, 1 to 11.
  const int kept = d >= 0 ? MAX_SIGNIFICANT_DIGITS : -d;
  round_digits(digits, kept);

  TextWriter out{text.chars};
  DigitReader reader{digits};
  if (d >= 0) {
    if (negative) out.put('-');
    write_fixed(out, reader, digits.decimal_exponent, d);
  } else {
    out.put(negative ? '-' : ' ');
    write_scientific(out, reader, digits.decimal_exponent, kept);
  }
  text.length = static_cast<uint8_t>(out.cursor - text.chars);
}

}  // namespace real6_core

void write_real_text(RealText& text, Real6 value, int16_t decimals) {
  real6_core::write_text_bits(text, real6_core::real_bits(value),
                              std::clamp<int>(decimals, -MAX_DECIMALS, MAX_DECIMALS));
}

RealText real_to_text(Real6 value, int16_t decimals) {
  RealText text;
  write_real_text(text, value, decimals);
  return text;
}
