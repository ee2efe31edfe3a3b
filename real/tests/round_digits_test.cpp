#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "real/core/digit_reader.h"
#include "real/core/round_digits.h"

namespace {

DecimalDigits digits_of(const char* text, int k) {
  DecimalDigits d;
  std::memcpy(d.digits, text, strnlen(text, DIGIT_COUNT));
  d.decimal_exponent = static_cast<int16_t>(k);
  return d;
}

struct RoundCase {
  const char* what;
  const char* digits;
  int k;
  int count;
  const char* kept;  // up to the end mark
  int k_after;
};

const RoundCase CASES[] = {
    // digit at the cut below 5: cut only
    {"7874|7", "787479014461", 1, 4, "7875", 1},
    {"1262|4 truncated tie", "126249999999", 1, 4, "1262", 1},
    {"1234|4", "123440000000", 0, 4, "1234", 0},
    // a 5 rounds up, away from zero
    {"1625 half-up", "162500000000", 0, 3, "163", 0},
    // carries pass 9s, leaving end marks
    {"1299|5", "129950000000", 0, 4, "13", 0},
    {"99999|6 carries out", "999996000000", 2, 5, "1", 3},
    {"count 0, 5 carries out", "500000000000", -3, 0, "1", -2},
    {"count 0, 4 leaves nothing", "400000000000", -3, 0, "", -3},
    {"eleven kept", "314159265358", 0, 11, "31415926536", 0},
    // a hand-built string shorter than the cut has nothing to drop
    {"short string", "12", 0, 5, "12", 0},
};

TEST(RoundDigits, Cases) {
  for (const RoundCase& c : CASES) {
    DecimalDigits d = digits_of(c.digits, c.k);
    round_digits(d, c.count);
    EXPECT_EQ(std::string(d.digits), c.kept) << c.what;
    EXPECT_EQ(d.decimal_exponent, c.k_after) << c.what;
  }
}

TEST(DigitReader, YieldsZerosFromTheEndMarkOn) {
  DecimalDigits d = digits_of("129950000000", 0);
  round_digits(d, 4);  // "13", then end marks
  DigitReader reader{d};
  std::string read;
  for (int i = 0; i < 16; ++i) read += reader.next();
  EXPECT_EQ(read, "1300000000000000");
}

}  // namespace
