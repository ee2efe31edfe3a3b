/*
 * Checks raw keyboard mode first as a change of flags on a made-up termios, then on the slave side
 * of a real pseudo-terminal. TerminalModes carries the state from enter_raw_mode to the later
 * restore and reenter calls, so entering comes first.
 */
#include "posix/raw_mode.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

namespace {

// VMIN 0 and VTIME 5 differ from the 1 and 0 expected afterwards, so the test sees them being set.
termios cooked() {
  termios t{};
  t.c_iflag = ICRNL | IXON | BRKINT | IMAXBEL;
  t.c_oflag = OPOST | ONLCR;
  t.c_cflag = CS8 | CREAD;
  t.c_lflag = ISIG | ICANON | ECHO | ECHOE | IEXTEN;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 5;
  t.c_cc[VINTR] = 3;
  return t;
}

TEST(RawMode, KeyboardFlags) {
  const termios raw = raw_keyboard_mode(cooked());
  EXPECT_FALSE(raw.c_iflag & IXON);
  // CR and LF trade places, and the host trades them back.
  EXPECT_TRUE(raw.c_iflag & ICRNL);
  EXPECT_TRUE(raw.c_iflag & INLCR);
  EXPECT_FALSE(raw.c_iflag & IGNCR);
  EXPECT_FALSE(raw.c_lflag & ECHO);
  EXPECT_FALSE(raw.c_lflag & ICANON);
  EXPECT_FALSE(raw.c_lflag & IEXTEN);
  EXPECT_FALSE(raw.c_oflag & OPOST);
  EXPECT_TRUE(raw.c_lflag & ISIG) << "Ctrl-C must stay SIGINT and Ctrl-Z a stop";
  // A read then blocks until one byte is there, with no timer.
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  EXPECT_EQ(raw.c_cc[VTIME], 0);
  // What raw mode has no business with stays.
  EXPECT_TRUE(raw.c_iflag & BRKINT);
  EXPECT_EQ(raw.c_cflag, cooked().c_cflag);
  EXPECT_EQ(raw.c_cc[VINTR], 3);
}

// Compared field by field, since a memcmp of the whole struct could also see padding.
bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

struct Pty {
  int master = -1;
  int slave = -1;
  Pty() { openpty(&master, &slave, nullptr, nullptr, nullptr); }
  ~Pty() {
    close(master);
    close(slave);
  }
};

// Keys typed before the switch are still there after it, and the modes
// come back exactly, however often the restore is called.
TEST(RawMode, SwitchKeepsTypedAheadKeysAndRestoresExactly) {
  Pty pty;
  ASSERT_GE(pty.slave, 0);
  termios before{};
  ASSERT_EQ(tcgetattr(pty.slave, &before), 0);
  // Without a newline these bytes are not yet readable in canonical mode; a switch that flushed
  // input would lose them.
  ASSERT_EQ(write(pty.master, "ab", 2), 2);

  TerminalModes modes;
  ASSERT_TRUE(enter_raw_mode(modes, pty.slave));
  termios now{};
  tcgetattr(pty.slave, &now);
  EXPECT_FALSE(now.c_lflag & ICANON);

  char got[4] = {};
  // Lost keys then make the read fail at once instead of hanging.
  fcntl(pty.slave, F_SETFL, O_NONBLOCK);
  EXPECT_EQ(read(pty.slave, got, sizeof got), 2);
  EXPECT_EQ(std::string(got, 2), "ab");

  restore_terminal_modes(modes);
  restore_terminal_modes(modes);
  tcgetattr(pty.slave, &now);
  EXPECT_TRUE(same_modes(now, before));

  // Takes no descriptor, so modes must stay usable after a restore.
  reenter_raw_mode(modes);
  tcgetattr(pty.slave, &now);
  EXPECT_FALSE(now.c_lflag & ECHO);
  restore_terminal_modes(modes);
  tcgetattr(pty.slave, &now);
  EXPECT_TRUE(same_modes(now, before));
}

}  // namespace
