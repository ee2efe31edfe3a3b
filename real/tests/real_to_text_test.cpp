#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "real/core/round_digits.h"
#include "real/real_text.h"
#include "real_exact/nearest_real.h"
#include "real_testing/real_hex.h"

namespace {

std::string text_of(Real6 v, int decimals) {
  RealText t = real_to_text(v, static_cast<int16_t>(decimals));
  return std::string(t.chars, t.length);
}

struct TextCase {
  const char* what;
  Real6 value;
  int decimals;
  std::string text;
};

Real6 n(const char* decimal) { return nearest_real(decimal); }

const std::string LARGEST_INTEGER = "17014118346" + std::string(28, '0');

const TextCase CASES[] = {
    // zeros: the sign bit alone decides the minus
    {"zero, 2 decimals", Real6{}, 2, "0.00"},
    {"zero, 0 decimals", Real6{}, 0, "0"},
    {"zero, scientific", Real6{}, -2, " 0.0E+00"},
    {"zero with sign bit", real_hex("00 00 00 00 00 80"), 2, "-0.00"},
    {"negative rounding to zero", n("-0.001"), 2, "-0.00"},
    // the cut falls before the first digit
    {"0.005: carry out of position 0", n("0.005"), 2, "0.01"},
    {"0.004", n("0.004"), 2, "0.00"},
    {"0.0049", n("0.0049"), 2, "0.00"},
    {"0.00123, 5 decimals", n("0.00123"), 5, "0.00123"},
    {"0.00123, 2 decimals", n("0.00123"), 2, "0.00"},
    {"1e-30, 2 decimals: nothing kept", n("1e-30"), 2, "0.00"},
    // no point with 0 decimals
    {"0.5 -> 1", n("0.5"), 0, "1"},
    {"0.4 -> 0", n("0.4"), 0, "0"},
    {"2.5 -> 3", n("2.5"), 0, "3"},
    {"-2.5 -> -3", n("-2.5"), 0, "-3"},
    // exact ties: half-up unless the truncating scale left them below
    {"0.125", n("0.125"), 2, "0.13"},
    {"1.625", n("1.625"), 2, "1.63"},
    {"12.625 scales below the tie", n("12.625"), 2, "12.62"},
    {"100.375", n("100.375"), 2, "100.37"},
    {"1000.125", n("1000.125"), 2, "1000.12"},
    {"next above 100.375", real_hex("87 01 00 00 C0 48"), 2, "100.37"},
    {"next above 12.625", real_hex("84 01 00 00 00 4A"), 2, "12.63"},
    // a first digit whose tenfold m + m/4 is exactly 2^40, which must carry
    {"0.8: the tenfold carries exactly", n("0.8"), 2, "0.80"},
    // carries that lengthen the integer part
    {"999.996", n("999.996"), 2, "1000.00"},
    {"9.999", n("9.999"), 2, "10.00"},
    {"99.96 scientific carry", n("99.96"), -2, " 1.0E+02"},
    // only eleven significant digits ever appear
    {"1e15", n("1e15"), 2, "1000000000000000.00"},
    {"123456789012345678", n("123456789012345678"), 2, "123456789010000000.00"},
    {"1234567890.126", n("1234567890.126"), 2, "1234567890.10"},
    {"pi, 11 decimals", n("3.14159265358979"), 11, "3.14159265360"},
    {"pi, 15 decimals clamped", n("3.14159265358979"), 15, "3.14159265360"},
    {"pi, 10 decimals", n("3.14159265358979"), 10, "3.1415926536"},
    // the range ends
    {"largest, 2 decimals", real_hex("FF FF FF FF FF 7F"), 2, LARGEST_INTEGER + ".00"},
    {"-largest, 11 decimals: the longest text", real_hex("FF FF FF FF FF FF"), 11,
     "-" + LARGEST_INTEGER + ".00000000000"},
    {"largest, scientific", real_hex("FF FF FF FF FF 7F"), -11, " 1.7014118346E+38"},
    {"smallest, scientific", real_hex("01 00 00 00 00 00"), -11, " 2.9387358771E-39"},
    {"smallest, 11 decimals", real_hex("01 00 00 00 00 00"), 11, "0.00000000000"},
    // scientific forms
    {"1e-30, 6 significant", n("1e-30"), -6, " 1.00000E-30"},
    {"123.456, 5 significant", n("123.456"), -5, " 1.2346E+02"},
    {"123.456, 1 significant: no point", n("123.456"), -1, " 1E+02"},
    {"-0.000123, 3 significant", n("-0.000123"), -3, "-1.23E-04"},
    {"decimals below -11 clamped", n("123.456"), -30000, " 1.2345600000E+02"},
    {"first program value", real_hex("87 38 F0 EC 7E 1D"), 2, "78.75"},
};

TEST(RealToText, Cases) {
  for (const TextCase& c : CASES) EXPECT_EQ(text_of(c.value, c.decimals), c.text) << c.what;
}

TEST(RealToText, LongestTextFillsTheBuffer) {
  RealText t = real_to_text(real_hex("FF FF FF FF FF FF"), INT16_MAX);
  EXPECT_EQ(t.length, REAL_TEXT_MAX);
  EXPECT_EQ(real_to_text(real_hex("FF FF FF FF FF 7F"), 2).length, 42);
}

// The fixed text by place value from the twelve digits and their rounding,
// the route the text takes when its digits are kept in a record.
std::string fixed_by_place(Real6 v, int d) {
  DecimalDigits digits = real_to_digits(v);
  int kept = std::min(d + digits.decimal_exponent + 1, MAX_SIGNIFICANT_DIGITS);
  if (kept >= 0) {
    round_digits(digits, kept);
  } else {
    digits.digits[0] = '\0';
  }
  int k = digits.decimal_exponent;
  auto digit_at = [&](int place) {  // the digit for 10^place
    int i = k - place;
    if (i < 0) return '0';
    for (int j = 0; j <= i; ++j)
      if (digits.digits[j] == '\0') return '0';
    return digits.digits[i];
  };
  std::string out = (v.bytes[5] & 0x80) ? "-" : "";
  for (int place = std::max(k, 0); place >= 0; --place) out += digit_at(place);
  if (d > 0) out += '.';
  for (int place = -1; place >= -d; --place) out += digit_at(place);
  return out;
}

// v with its 40-bit word moved by `units` of the last place (a fraction
// that neither wraps nor passes the sign bit).
Real6 nudged(Real6 v, int units) {
  uint64_t w = 0;
  for (int i = 5; i >= 1; --i) w = (w << 8) | v.bytes[i];
  w += static_cast<uint64_t>(static_cast<int64_t>(units));
  for (int i = 1; i <= 5; ++i, w >>= 8) v.bytes[i] = static_cast<uint8_t>(w);
  return v;
}

TEST(RealToText, FixedTextAgreesWithTheRoundedDigits) {
  std::vector<Real6> values;
  // Carries through nines at every length, and their neighbours a unit of
  // the last bit away.
  for (const char* nines : {"9.5", "0.995", "9.995", "99.995", "0.0995", "999999.9995",
                            "99999999999.5", "9999999999.95", "0.00000000995", "159.995"}) {
    Real6 v = n(nines);
    for (int units : {0, 1, -1}) values.push_back(nudged(v, units));
  }
  std::mt19937_64 rng(99);
  for (int i = 0; i < 20000; ++i) {
    Real6 v;
    uint64_t w = rng();
    for (auto& byte : v.bytes) {
      byte = static_cast<uint8_t>(w);
      w >>= 8;
    }
    values.push_back(v);
  }
  for (Real6 v : values)
    for (int d = 0; d <= MAX_DECIMALS; ++d) ASSERT_EQ(text_of(v, d), fixed_by_place(v, d)) << hex(v) << " " << d;
}

}  // namespace
