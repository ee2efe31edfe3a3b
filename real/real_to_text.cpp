#include <algorithm>

#include "digit_reader.h"
#include "fixed_text.h"
#include "real6_parts.h"
#include "round_digits.h"
#include "text_bits.h"

namespace {

// Appends at a cursor; the length is stored once at the end.
struct TextWriter {
  char* cursor;
  void put(char c) { *cursor++ = c; }
};

// digits 7875, k = 1, d = 2 -> 78.75; digits 1, k = -2, d = 2 -> 0.01
void write_fixed(TextWriter& out, DigitReader& reader, int k, int decimals) {
  if (k >= 0) {
    for (int i = 0; i <= k; ++i) out.put(reader.next());
  } else {
    out.put('0');
  }
  if (decimals == 0) return;
  out.put('.');
  int written = 0;
  if (k < 0) {
    for (int zeros = std::min(decimals, -k - 1); written < zeros; ++written) out.put('0');
  }
  for (; written < decimals; ++written) out.put(reader.next());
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

  int kept = d >= 0 ? d + digits.decimal_exponent + 1 : -d;
  if (kept > MAX_SIGNIFICANT_DIGITS) kept = MAX_SIGNIFICANT_DIGITS;
  if (kept >= 0) {
    round_digits(digits, kept);
  } else {
    digits.digits[0] = '\0';  // every digit is below the last place kept
  }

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

void write_real_text(RealText& text, Real6 value, int16_t decimals) {
  write_text_bits(text, real_bits(value), std::clamp<int>(decimals, -MAX_DECIMALS, MAX_DECIMALS));
}

RealText real_to_text(Real6 value, int16_t decimals) {
  RealText text;
  write_real_text(text, value, decimals);
  return text;
}
