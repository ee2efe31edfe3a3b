// Ten bytes: a six-byte real, then the field width and the decimals count as
// little-endian 16-bit integers. The text must have the layout its decimals
// count asks for, hold only the characters a text may hold, and show a number
// within the conversion's error of the exact value: half a unit of its last
// decimal or, where eleven significant digits are the limit, five parts in
// 10^11, plus one part in 10^11 for the truncating scaling (a stored power,
// two tenfolds, the scaling itself and one more tenfold, each losing less
// than 2^-39 of the value). The digits and their rounding are exact.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "real/real_text.h"
#include "real_exact/exact_reference.h"
#include "real_testing/real_hex.h"

namespace {

const mpq_class ROUNDING_PARTS(5, 100000000000);  // half a unit of the 11th digit, relative
const mpq_class SCALING_PARTS(1, 100000000000);   // the truncating scaling, relative

mpq_class power_of_ten(long power) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(power < 0 ? -power : power));
  return power < 0 ? mpq_class(mpz_class(1), p) : mpq_class(p);
}

[[noreturn]] void fail(Real6 v, int decimals, const std::string& text, const char* why) {
  std::fprintf(stderr, "real_to_text(%s, %d) = \"%s\": %s\n", hex(v).c_str(), decimals,
               text.c_str(), why);
  std::abort();
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads digits at text[pos...] into `value` (as an integer); returns how many.
size_t read_digits(const std::string& text, size_t& pos, mpz_class& value) {
  size_t start = pos;
  while (pos < text.size() && is_digit(text[pos])) value = value * 10 + (text[pos++] - '0');
  return pos - start;
}

void check_text(Real6 v, int decimals) {
  RealText t = real_to_text(v, static_cast<int16_t>(decimals));
  if (t.length < 1 || t.length > REAL_TEXT_MAX) {
    std::fprintf(stderr, "real_to_text(%s, %d): length %u\n", hex(v).c_str(), decimals, t.length);
    std::abort();
  }
  std::string text(t.chars, t.length);
  for (char c : text)
    if (!is_digit(c) && std::strchr("-. E+", c) == nullptr) fail(v, decimals, text, "bad character");

  bool negative = (v.bytes[5] & 0x80) != 0;  // the sign bit decides, even for a zero
  bool zero = v.bytes[0] == 0;
  int d = std::clamp(decimals, -MAX_DECIMALS, MAX_DECIMALS);
  size_t pos = 0;
  mpz_class digits = 0;
  mpq_class shown, half_unit;
  if (d >= 0) {
    if (negative != (text[0] == '-')) fail(v, decimals, text, "sign");
    pos = negative ? 1 : 0;
    size_t first = pos;
    size_t integer_digits = read_digits(text, pos, digits);
    if (integer_digits == 0) fail(v, decimals, text, "no integer part");
    if (integer_digits > 1 && text[first] == '0') fail(v, decimals, text, "leading zero");
    if (d > 0) {
      if (pos >= text.size() || text[pos] != '.') fail(v, decimals, text, "no point");
      ++pos;
      if (read_digits(text, pos, digits) != static_cast<size_t>(d))
        fail(v, decimals, text, "decimals count");
    }
    if (pos != text.size()) fail(v, decimals, text, "trailing characters");
    shown = mpq_class(digits) * power_of_ten(-d);
    half_unit = power_of_ten(-d) / 2;
  } else {
    int c = -d;
    if (text.size() > 17) fail(v, decimals, text, "scientific text too long");
    if (text[0] != (negative ? '-' : ' ')) fail(v, decimals, text, "sign");
    pos = 1;
    size_t lead = pos;
    if (read_digits(text, pos, digits) != 1) fail(v, decimals, text, "leading digit");
    if (!zero && text[lead] == '0') fail(v, decimals, text, "leading zero");
    if (c > 1) {
      if (pos >= text.size() || text[pos] != '.') fail(v, decimals, text, "no point");
      ++pos;
      if (read_digits(text, pos, digits) != static_cast<size_t>(c - 1))
        fail(v, decimals, text, "significant digits count");
    }
    if (text.size() - pos != 4 || text[pos] != 'E' || (text[pos + 1] != '+' && text[pos + 1] != '-') ||
        !is_digit(text[pos + 2]) || !is_digit(text[pos + 3]))
      fail(v, decimals, text, "exponent");
    long k = (text[pos + 2] - '0') * 10 + (text[pos + 3] - '0');
    if (text[pos + 1] == '-') k = -k;
    shown = mpq_class(digits) * power_of_ten(k - (c - 1));
    half_unit = power_of_ten(k - (c - 1)) / 2;
  }

  mpq_class exact = abs(exact_value(v));
  mpq_class bound = std::max(half_unit, mpq_class(ROUNDING_PARTS * exact)) + SCALING_PARTS * exact;
  if (abs(shown - exact) > bound) fail(v, decimals, text, "shown number too far from the value");
}

void check_field(Real6 v, int width, int decimals) {
  RealField f = real_field_text(v, static_cast<int16_t>(width), static_cast<int16_t>(decimals));
  int text_decimals = decimals;
  if (decimals < 0) text_decimals = std::min(6 - width, -2);
  RealText t = real_to_text(v, static_cast<int16_t>(text_decimals));
  bool same_text = f.text.length == t.length && std::memcmp(f.text.chars, t.chars, t.length) == 0;
  int spaces = std::max(width - t.length, 0);
  if (!same_text || f.spaces != spaces) {
    std::fprintf(stderr, "real_field_text(%s, %d, %d): %u spaces and \"%.*s\", want %d and \"%.*s\"\n",
                 hex(v).c_str(), width, decimals, f.spaces, f.text.length, f.text.chars, spaces,
                 t.length, t.chars);
    std::abort();
  }
  check_text(v, text_decimals);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 10) return 0;
  Real6 v;
  std::memcpy(v.bytes, data, 6);
  int width = static_cast<int16_t>(data[6] | data[7] << 8);
  int decimals = static_cast<int16_t>(data[8] | data[9] << 8);
  check_text(v, decimals);
  check_field(v, width, decimals);
  return 0;
}
