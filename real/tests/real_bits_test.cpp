// The six bytes of a real and the 48-bit form the arithmetic works on, byte
// 0 lowest, on every host; a result's value and status survive the trip.
#include <gtest/gtest.h>

#include "real/core/real_bits.h"
#include "real_testing/real_hex.h"

namespace {

using namespace real6_core;

struct BitsCase {
  const char* what;
  const char* bytes;
  uint64_t bits;
};

const BitsCase CASES[] = {
    {"zero", "00 00 00 00 00 00", 0},
    {"one: the exponent byte lowest", "81 00 00 00 00 00", 0x81},
    {"minus one: the sign the top bit", "81 00 00 00 00 80", 0x800000000081},
    {"every byte its own place", "01 23 45 67 89 AB", 0xAB8967452301},
    {"all ones", "FF FF FF FF FF FF", 0xFFFFFFFFFFFF},
    {"the first program value", "87 38 F0 EC 7E 1D", 0x1D7EECF03887},
};

TEST(RealBits, SixBytesAreTheLow48BitsLowByteFirst) {
  for (const BitsCase& c : CASES) {
    const Real6 v = real_hex(c.bytes);
    EXPECT_EQ(real_bits(v), c.bits) << c.what;
    EXPECT_EQ(hex(real_from_bits(c.bits)), hex(v)) << c.what;
    // Bits above the 48 are no part of the value.
    EXPECT_EQ(hex(real_from_bits(c.bits | (uint64_t{0xBEEF} << 48))), hex(v)) << c.what;
    for (uint16_t status : {REAL_OK, REAL_STATUS_OVERFLOW}) {
      const RealResult r = result_from_bits(c.bits | (uint64_t{0xFFFF} << 48), status);
      EXPECT_EQ(hex(r.value), hex(v)) << c.what;
      EXPECT_EQ(r.status, status) << c.what;
      EXPECT_EQ(result_value_bits(r), c.bits) << c.what;
    }
    const UnpackedReal u = unpack_real(c.bits);
    EXPECT_EQ(u.exponent, v.bytes[0]) << c.what;
    EXPECT_EQ(u.negative, (v.bytes[5] & 0x80) != 0) << c.what;
  }
}

}  // namespace
