/*
 * Checks the mapping between addresses in the program image and 16-bit segment:offset pairs, in
 * both directions, and that the image starts below the code.
 */
#include "platform/code_location.h"

#include <gtest/gtest.h>

namespace {

void some_function() {}

struct LocationCase {
  uintptr_t distance;
  uint16_t psp;
  FarPtr expected;
};

TEST(SimCodeLocation, FollowsTheLocationRule) {
  // The segment is psp + 10h plus 1000h for each full 64K of distance: 2ABCDh with PSP 0100h gives
  // 0110h + 2000h = 2110h, offset ABCDh.
  const LocationCase cases[] = {
      {0x0000, 0x0FF0, {0x0000, 0x1000}},
      {0x1234, 0x0FF0, {0x1234, 0x1000}},
      {0xFFFF, 0x0FF0, {0xFFFF, 0x1000}},
      {0x10000, 0x0FF0, {0x0000, 0x2000}},
      {0x2ABCD, 0x0100, {0xABCD, 0x2110}},
      // the segment wraps at 16 bits
      {0xF0010, 0x0FF0, {0x0010, 0x0000}},
      {0x5, 0xFFF0, {0x0005, 0x0000}},
  };
  for (const LocationCase& c : cases) {
    const auto* address = reinterpret_cast<const void*>(image_start() + c.distance);
    EXPECT_EQ(code_location(address, c.psp), c.expected) << std::hex << c.distance;
    EXPECT_EQ(code_address(c.expected, c.psp), address) << std::hex << c.distance;
  }
}

TEST(SimCodeLocation, ImageStartLiesBelowTheCode) {
  const auto address = reinterpret_cast<uintptr_t>(&some_function);
  EXPECT_LT(image_start(), address);
}

}  // namespace
