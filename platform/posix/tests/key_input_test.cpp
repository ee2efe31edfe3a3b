#include "posix/key_input.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "platform/named_keys.h"
#include "posix_tests/posix_fixture.h"

namespace {

// The keys the keyboard gives, through the host's wait, until `count`.
std::vector<BiosKey> read_keys(HostFixture& f, size_t count) {
  std::vector<BiosKey> keys;
  while (keys.size() < count) keys.push_back(f.pc.get_keystroke());
  return keys;
}

TEST(KeyInput, PipeBytesAreKeysAndTheEndIsEnterEachTime) {
  HostFixture f;
  f.type("ab\r\nc\n");
  f.end_input();
  const std::vector<BiosKey> expected = {0x1E61, 0x3062, KEY_ENTER, 0x2E63,
                                         KEY_ENTER, KEY_ENTER, KEY_ENTER};
  EXPECT_EQ(read_keys(f, expected.size()), expected);
}

TEST(KeyInput, NoInputAtAllIsEnter) {
  HostFixture f;
  f.end_input();
  EXPECT_EQ(f.pc.get_keystroke(), KEY_ENTER);
}

// In a terminal only CR is Enter; LF is Ctrl-J.
TEST(KeyInput, TerminalBytesKeepLfApart) {
  HostFixture f;
  f.host.keys.source = KeySource::TERMINAL;
  f.type("\n\r");
  EXPECT_EQ(read_keys(f, 2), (std::vector<BiosKey>{0x240A, KEY_ENTER}));
}

// A lone Esc becomes the Esc key once the timeout has passed, and the keys
// behind it are not swallowed.
TEST(KeyInput, LoneEscAfterTheTimeout) {
  HostFixture f;
  f.type("\x1b");
  EXPECT_EQ(f.pc.get_keystroke(), KEY_ESCAPE);
  f.type("x");
  EXPECT_EQ(f.pc.get_keystroke(), 0x2D78);
}

// Far more typed ahead than the BIOS buffer holds: the rest waits in the
// descriptor and no key is lost.
TEST(KeyInput, TypedAheadBeyondTheBufferLosesNothing) {
  HostFixture f;
  std::string typed;
  for (int i = 0; i < 3000; ++i) typed += char('a' + i % 26);
  std::thread writer([&] {
    f.type(typed);
    f.end_input();
  });
  std::string got;
  for (size_t i = 0; i < typed.size(); ++i) {
    const BiosKey key = f.pc.get_keystroke();
    got += char(key & 0xFF);
    EXPECT_LE(f.pc.keys_in_buffer(), KEYBOARD_BUFFER_KEYS);
  }
  writer.join();
  EXPECT_EQ(got, typed);
  EXPECT_EQ(f.pc.get_keystroke(), KEY_ENTER);
}

// A break from the signal handler wakes a waiting read with the break key.
TEST(KeyInput, BreakWakesTheWait) {
  HostFixture f;
  std::thread breaker([&] {
    f.host.events.breaks = f.host.events.breaks + 1;
    wake(f.host.wakeup);
  });
  EXPECT_EQ(f.pc.get_keystroke(), KEY_BREAK);
  breaker.join();
}

// Polling for a key reads nothing from the descriptor and never turns the
// end of input into keys, so emptying the buffer always ends.
TEST(KeyInput, KeyAvailableNeverInventsEnter) {
  HostFixture f;
  f.end_input();
  f.host.keys.ended = true;
  EXPECT_FALSE(f.pc.key_available());
  f.host.events.breaks = 1;
  EXPECT_TRUE(f.pc.key_available());
  EXPECT_EQ(f.pc.get_keystroke(), KEY_BREAK);
  EXPECT_FALSE(f.pc.key_available());
}

}  // namespace
