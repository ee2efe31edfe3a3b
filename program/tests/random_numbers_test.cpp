/*
 * Checks the generator's first states from 0, then its draws: exact bytes at chosen states, and
 * over a long run each draw against its state scaled by 2^-32.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "generator/random_numbers.h"
#include "real_testing/real_hex.h"

namespace {

TEST(NextSeed, FirstStatesFromZero) {
  uint32_t rand_seed = 0;
  const uint32_t want[] = {1, 0x08088406, 0xDC6DAC1F, 0x33DC589C};
  for (uint32_t w : want) {
    EXPECT_EQ(next_seed(rand_seed), w);
    EXPECT_EQ(rand_seed, w);
  }
}

struct DrawCase {
  const char* what;
  uint32_t state_before;
  uint32_t state_after;
  const char* draw;
};

// The multiplier is odd, so each state has just one predecessor; the last two rows start from
// those of 0 and 0xFFFFFFFF, the ends of the range.
const DrawCase DRAWS[] = {
    {"first draw 2^-32", 0, 1, "61 00 00 00 00 00"},
    {"second draw", 1, 0x08088406, "7C 00 60 40 88 00"},
    {"state 0 gives zero", 0x26B05733, 0, "00 00 00 00 00 00"},
    {"largest draw", 0x4D60AE66, 0xFFFFFFFF, "80 00 FF FF FF 7F"},
};

TEST(RandomReal, Draws) {
  for (const DrawCase& c : DRAWS) {
    uint32_t rand_seed = c.state_before;
    EXPECT_EQ(hex(random_real(rand_seed)), c.draw) << c.what;
    EXPECT_EQ(rand_seed, c.state_after) << c.what;
  }
}


// Each draw is s / 2^32 exactly: the double of its bytes says so.
TEST(RandomReal, IsTheStateOverTwoToThe32) {
  uint32_t rand_seed = 0x12345678;
  for (int i = 0; i < 20000; ++i) {
    Real6 u = random_real(rand_seed);
    // The draw has already advanced rand_seed, which now holds the state u was made from.
    ASSERT_EQ(real_to_double(u), std::ldexp(static_cast<double>(rand_seed), -32))
        << std::hex << rand_seed;
    ASSERT_EQ(u.bytes[5] & 0x80, 0);
    // From 2^31 up the draw is at least 0.5, so its exponent byte is 128 (128 - 129 = -1).
    if (rand_seed >= 0x80000000u) {
      ASSERT_EQ(u.bytes[0], 128);
    }
  }
}

}  // namespace
