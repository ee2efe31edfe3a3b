// PC memory is little-endian on every host: each typed read and write
// against the bytes as they lie, at an odd address, at the top of a
// segment and across its end, and in the last segment, whose end lies
// past 1 MiB.
#include <gtest/gtest.h>

#include <vector>

#include "platform/real_mode_memory.h"

namespace {

struct RealModeMemoryTest : testing::Test {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(REAL_MODE_MEMORY_SIZE);
  MemoryView memory{bytes.data()};

  // The bytes from segment:offset on, by linear address.
  std::vector<uint8_t> lying_at(uint16_t segment, uint16_t offset, size_t count) const {
    const uint8_t* at = bytes.data() + linear_address(segment, offset);
    return {at, at + count};
  }
};

struct Place {
  const char* name;
  uint16_t segment;
  uint16_t offset;
};

const Place PLACES[] = {
    {"even", 0x0040, 0x0050},
    {"odd", 0x0040, 0x0063},
    {"top word of the segment", 0x1234, 0xFFFE},
    {"across the segment's end", 0x1234, 0xFFFF},
    {"across the end of the last segment", 0xFFFF, 0xFFFF},
};

// A word's second byte is the next one in memory, even past the segment.
TEST_F(RealModeMemoryTest, WordsAreLowByteFirst) {
  for (const Place& p : PLACES) {
    memory.set_word(p.segment, p.offset, 0xA1B2);
    EXPECT_EQ(lying_at(p.segment, p.offset, 2), (std::vector<uint8_t>{0xB2, 0xA1})) << p.name;
    bytes[linear_address(p.segment, p.offset) + 1] = 0x7F;
    EXPECT_EQ(memory.word(p.segment, p.offset), 0x7FB2) << p.name;
  }
}

// A double word and a far pointer are two words, the second at offset + 2
// inside the segment.
TEST_F(RealModeMemoryTest, DoubleWordsAndFarPointersAreTwoWordsLowWordFirst) {
  for (const Place& p : PLACES) {
    const auto second = static_cast<uint16_t>(p.offset + 2);
    memory.set_dword(p.segment, p.offset, 0xC3D4E5F6);
    EXPECT_EQ(memory.word(p.segment, p.offset), 0xE5F6) << p.name;
    EXPECT_EQ(memory.word(p.segment, second), 0xC3D4) << p.name;
    EXPECT_EQ(lying_at(p.segment, second, 2), (std::vector<uint8_t>{0xD4, 0xC3})) << p.name;
    EXPECT_EQ(memory.dword(p.segment, p.offset), 0xC3D4E5F6) << p.name;

    memory.set_far_ptr(p.segment, p.offset, FarPtr{0x1357, 0x2468});
    EXPECT_EQ(memory.word(p.segment, p.offset), 0x1357) << p.name;
    EXPECT_EQ(lying_at(p.segment, second, 2), (std::vector<uint8_t>{0x68, 0x24})) << p.name;
    EXPECT_EQ(memory.far_ptr(p.segment, p.offset), (FarPtr{0x1357, 0x2468})) << p.name;
    EXPECT_EQ(memory.dword(p.segment, p.offset), 0x24681357u) << p.name;
  }
}

TEST(LittleEndian, EachWidthLowByteFirst) {
  uint8_t b[8] = {};
  store_little_endian(b, uint16_t{0x0102});
  EXPECT_EQ(b[0], 0x02);
  EXPECT_EQ(b[1], 0x01);
  store_little_endian(b, uint32_t{0x01020304});
  EXPECT_EQ(b[0], 0x04);
  EXPECT_EQ(b[3], 0x01);
  store_little_endian(b, uint64_t{0x0102030405060708});
  for (int i = 0; i < 8; ++i) EXPECT_EQ(b[i], 8 - i) << i;
  EXPECT_EQ(load_little_endian<uint64_t>(b), 0x0102030405060708u);
  EXPECT_EQ(load_little_endian<uint32_t>(b + 1), 0x04050607u);
  EXPECT_EQ(load_little_endian<uint16_t>(b + 6), 0x0102u);
}

}  // namespace
