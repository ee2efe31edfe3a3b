/*
 * Checks that a field comes back as a count of leading spaces plus the text behind them. One
 * helper joins the two parts into a single string, which a table of cases compares with literals
 * for fixed and scientific forms. A second test reads the count and the text separately, so very
 * wide fields need no long expected strings.
 */
#include <gtest/gtest.h>

#include <string>

#include "real/real_text.h"
#include "real_exact/nearest_real.h"
#include "real_testing/real_hex.h"

namespace {

std::string field_of(Real6 v, int width, int decimals) {
  // Both arguments narrow to int16_t, so a case has to stay within that range; -32768 just fits.
  RealField f = real_field_text(v, static_cast<int16_t>(width), static_cast<int16_t>(decimals));
  return std::string(f.spaces, ' ') + std::string(f.text.chars, f.text.length);
}

const Real6 FIRST = real_hex("87 38 F0 EC 7E 1D");  // about 78.7479

struct FieldCase {
  const char* what;
  Real6 value;
  int width;
  int decimals;
  std::string field;
};

// The spaces are the width less the text length, but not below zero: 10 - 5 gives five for 78.75,
// while the seven characters of 1000.00 in width 6 give none and are not cut.
const FieldCase CASES[] = {
    {"width 6, 2 decimals", FIRST, 6, 2, " 78.75"},
    {"width 10", FIRST, 10, 2, "     78.75"},
    {"width 0: no spaces", FIRST, 0, 2, "78.75"},
    {"width -3: no spaces", FIRST, -3, 2, "78.75"},
    // negative decimals: width - 6 significant digits, at least 2
    {"width 0 scientific", FIRST, 0, -1, " 7.9E+01"},
    {"width 6 scientific", FIRST, 6, -1, " 7.9E+01"},
    {"width 7 scientific", FIRST, 7, -5, " 7.9E+01"},
    {"width 8 scientific", FIRST, 8, -1, " 7.9E+01"},
    {"width 17 scientific", FIRST, 17, -1, " 7.8747901446E+01"},
    {"width 20 scientific", FIRST, 20, -1, "    7.8747901446E+01"},
    {"width -32768 scientific", FIRST, -32768, -1, " 7.9E+01"},
    {"text longer than the width", nearest_real("999.996"), 6, 2, "1000.00"},
};

TEST(RealFieldText, Cases) {
  for (const FieldCase& c : CASES) EXPECT_EQ(field_of(c.value, c.width, c.decimals), c.field) << c.what;
}

TEST(RealFieldText, SpacesAreACountForEveryWidth) {
  RealField f = real_field_text(FIRST, INT16_MAX, 2);
  EXPECT_EQ(f.spaces, INT16_MAX - 5);
  EXPECT_EQ(std::string(f.text.chars, f.text.length), "78.75");
  f = real_field_text(FIRST, 64, 2);
  EXPECT_EQ(f.spaces, 59);
  f = real_field_text(FIRST, 65, 2);
  EXPECT_EQ(f.spaces, 60);
  f = real_field_text(FIRST, INT16_MIN, 2);
  EXPECT_EQ(f.spaces, 0);
  // the widest scientific field: 11 significant digits behind the spaces
  f = real_field_text(FIRST, INT16_MAX, -1);
  EXPECT_EQ(std::string(f.text.chars, f.text.length), " 7.8747901446E+01");
  // The 17 characters include the blank that stands in the sign position, so it is not counted
  // among the spaces.
  EXPECT_EQ(f.spaces, INT16_MAX - 17);
}

}  // namespace
