/*
 * Calls write_real on a channel bound to the recording test driver, then compares what is left in
 * the buffer with what the driver wrote out. The fixture opens the channel and clears the call log
 * afterwards, so a test sees only the calls caused by its own write.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/channels.h"
#include "frame_tests/test_driver.h"

namespace {

// Exponent 0x87 gives 2^6 = 64, and 0x48 of 0x80 is the fraction 0.5625: 64 * 1.5625 = 100.
constexpr Real6 HUNDRED{{0x87, 0, 0, 0, 0, 0x48}};  // text "100.00"

class WriteRealTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bind_test_channel(channel, driver);
    open_output(channel, io_result);
    driver.calls.clear();
  }

  std::string buffered() const {
    return std::string(reinterpret_cast<const char*>(channel.own_buffer), channel.buffer_pos);
  }

  TestDriver driver;
  TextChannel channel;
  uint16_t io_result = 0;
};

struct WidthCase {
  int16_t width;
  const char* expected;
};

TEST_F(WriteRealTest, SpacesMakeUpTheWidthAndANarrowWidthWritesTheText) {
  const WidthCase cases[] = {
      {10, "    100.00"}, {7, " 100.00"}, {6, "100.00"}, {0, "100.00"}, {-5, "100.00"},
  };
  for (const WidthCase& c : cases) {
    SCOPED_TRACE(c.width);
    channel.buffer_pos = 0;
    write_real(channel, io_result, HUNDRED, c.width, 2);
    EXPECT_EQ(buffered(), c.expected);
    EXPECT_TRUE(driver.calls.empty());  // no flush of its own
  }
}

TEST_F(WriteRealTest, TextCrossingTheBufferEndIsWrittenOutInTheMiddle) {
  // Three of the 128 places are left, so "100" fills the buffer and ".00" begins the next one.
  channel.buffer_pos = 125;
  write_real(channel, io_result, HUNDRED, 6, 2);
  EXPECT_EQ(driver.calls, (std::vector<std::string>{"inout:128"}));
  EXPECT_EQ(driver.written.substr(125), "100");
  EXPECT_EQ(buffered(), ".00");
}

TEST_F(WriteRealTest, HugeWidthGoesOutThroughTheFullBuffer) {
  write_real(channel, io_result, HUNDRED, 300, 2);
  // 294 spaces and 6 characters make 300: two full buffers take 256, and 44 stay behind.
  EXPECT_EQ(driver.calls, (std::vector<std::string>{"inout:128", "inout:128"}));
  const std::string all = driver.written + buffered();
  EXPECT_EQ(all, std::string(294, ' ') + "100.00");
}

TEST_F(WriteRealTest, PendingErrorWritesNothing) {
  channel.buffer_pos = 4;
  io_result = 7;
  write_real(channel, io_result, HUNDRED, 300, 2);
  EXPECT_EQ(channel.buffer_pos, 4);
  EXPECT_TRUE(driver.calls.empty());
  EXPECT_EQ(io_result, 7);
}

TEST_F(WriteRealTest, WrongModeIs105) {
  channel.mode = MODE_INPUT;
  write_real(channel, io_result, HUNDRED, 6, 2);
  EXPECT_EQ(io_result, 105);
  EXPECT_EQ(channel.buffer_pos, 0);
}

}  // namespace
