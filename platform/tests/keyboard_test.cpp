/*
 * Exercises the simulated PC's keyboard: keys enter the BIOS ring buffer by push_key, from a
 * PcScript's queue or from host hooks, and get_keystroke takes them out again in order. When a
 * read finds nothing left, the script ends the run with a simulated exit, which run_until_exit
 * turns into an outcome, while a host is asked through its hooks. The Break tests add an interrupt
 * handler on vector 1Bh that records what the buffer held on entry, before the Break key replaces
 * the contents.
 */
#include <gtest/gtest.h>

#include "sim/simulated_pc.h"
#include "sim/us_layout.h"
#include "sim_testing/pc_script.h"
#include "sim_testing/simulated_exit.h"

namespace {

std::vector<BiosKey> numbered_keys(int n) {
  std::vector<BiosKey> keys;
  for (int i = 0; i < n; ++i) keys.push_back(static_cast<BiosKey>(0x1000 + i));
  return keys;
}

// The ring has 16 slots but holds 15 keys: with all 16 filled, head would equal tail, which is how
// an empty buffer looks.
TEST(SimKeyboardBuffer, HoldsFifteenKeysInOrder) {
  SimulatedPc pc;
  PcScript script{pc};
  for (BiosKey key : numbered_keys(15)) EXPECT_TRUE(pc.push_key(key));
  EXPECT_FALSE(pc.push_key(0x2222));
  EXPECT_EQ(pc.keys_in_buffer(), 15);
  for (BiosKey key : numbered_keys(15)) EXPECT_EQ(pc.get_keystroke(), key);
  EXPECT_EQ(pc.keys_in_buffer(), 0);
}

TEST(SimKeyboardBuffer, HeadAndTailWrapAroundTheRing) {
  SimulatedPc pc;
  PcScript script{pc};
  const MemoryView m = pc.view();
  // Eighty keys go through 16 slots, five times round. The first is word 0, which has to come back
  // like any other key.
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(pc.push_key(static_cast<BiosKey>(i)));
    ASSERT_TRUE(pc.push_key(static_cast<BiosKey>(i + 100)));
    EXPECT_EQ(pc.get_keystroke(), i);
    EXPECT_EQ(pc.get_keystroke(), i + 100);
    const uint16_t head = m.word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_HEAD);
    EXPECT_GE(head, BDA_KEYBOARD_BUFFER);
    EXPECT_LT(head, KEYBOARD_BUFFER_END);
    EXPECT_EQ(head, m.word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_TAIL));
  }
  // a key lies in the buffer's words where the tail was
  const uint16_t tail = m.word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_TAIL);
  pc.push_key(0x1C0D);
  EXPECT_EQ(m.word(BIOS_DATA_SEGMENT, tail), 0x1C0D);
}

// With the head at every one of the 16 slots, every count from empty to
// full: once the tail has wrapped past the ring's end it lies below the head,
// and the count must still come out as the keys held (the host wakes a
// waiting read on a positive count).
TEST(SimKeyboardBuffer, CountsTheKeysWhereverHeadAndTailLie) {
  const int slots = (KEYBOARD_BUFFER_END - BDA_KEYBOARD_BUFFER) / 2;
  for (int head_slot = 0; head_slot < slots; ++head_slot) {
    for (int count = 0; count <= KEYBOARD_BUFFER_KEYS; ++count) {
      SimulatedPc pc;
      // Each push and read moves head and tail on by one slot and leaves the buffer empty.
      for (int i = 0; i < head_slot; ++i) {
        pc.push_key(0x0101);
        pc.get_keystroke();
      }
      const std::vector<BiosKey> keys = numbered_keys(count);
      for (BiosKey key : keys) ASSERT_TRUE(pc.push_key(key));
      const MemoryView m = pc.view();
      // For example, 8 keys from slot 10 put the tail at slot 18 - 16 = 2, and the count has to be
      // 2 - 10 + 16 = 8.
      const bool wrapped =
          m.word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_TAIL) < m.word(BIOS_DATA_SEGMENT, BDA_KEYBOARD_HEAD);
      SCOPED_TRACE(testing::Message() << "head slot " << head_slot << ", " << count << " keys"
                                      << (wrapped ? ", tail wrapped" : ""));
      EXPECT_EQ(pc.keys_in_buffer(), count);
      EXPECT_EQ(pc.key_available(), count > 0);
      // Below 15 keys this push adds one behind the others, so it comes after the count checks,
      // and the loop below still reads `keys` first.
      EXPECT_EQ(pc.push_key(0x2222), count < KEYBOARD_BUFFER_KEYS);
      for (BiosKey key : keys) EXPECT_EQ(pc.get_keystroke(), key);
    }
  }
}

TEST(SimKeyboardBuffer, LongerQueueFeedsTheBufferAsItDrains) {
  SimulatedPc pc;
  PcScript script{pc};
  const std::vector<BiosKey> keys = numbered_keys(40);
  script.type_keys(keys);
  EXPECT_EQ(pc.keys_in_buffer(), 15);
  // 40 typed less the 15 in the buffer; each read then makes room for the next one.
  EXPECT_EQ(script.keys_typed_ahead(), 25u);
  for (BiosKey key : keys) {
    EXPECT_EQ(pc.get_keystroke(), key);
    EXPECT_LE(pc.keys_in_buffer(), 15);
  }
  EXPECT_EQ(script.keys_typed_ahead(), 0u);
  EXPECT_FALSE(pc.key_available());
}

TEST(SimKeyboardBuffer, KeyAvailableLeavesTheKey) {
  SimulatedPc pc;
  PcScript script{pc};
  EXPECT_FALSE(pc.key_available());
  script.type_keys({0x1E61});
  EXPECT_TRUE(pc.key_available());
  EXPECT_TRUE(pc.key_available());
  EXPECT_EQ(pc.get_keystroke(), 0x1E61);
  // Counts the check before any key was typed as well.
  EXPECT_EQ(script.counters().key_checks, 3u);
  EXPECT_EQ(script.counters().key_reads, 1u);
}

TEST(SimKeyboardBuffer, ReadWithNothingLeftEndsTheScriptedRun) {
  SimulatedPc pc;
  PcScript script{pc};
  script.type_keys({0x1E61});
  const RunOutcome outcome = run_until_exit([&] {
    pc.get_keystroke();
    pc.get_keystroke();
  });
  EXPECT_TRUE(outcome.keys_exhausted());
  // The second call got no key, and so is not counted.
  EXPECT_EQ(script.counters().key_reads, 1u);
}

struct HostInput {
  SimulatedPc* pc = nullptr;
  std::vector<BiosKey> keys;
  size_t next = 0;
  int waits = 0;
  int polls = 0;
  int presents = 0;
  // Copy of `presents` taken as a wait begins; -1 until then.
  int presents_at_wait = -1;
};

// The hooks are plain function pointers, so their state travels in `context`. It points at the
// caller's `input`, which must live as long as the hooks are in use.
HostHooks host_hooks(HostInput& input) {
  HostHooks hooks;
  hooks.context = &input;
  hooks.present = [](void* c) { ++static_cast<HostInput*>(c)->presents; };
  hooks.wait_for_key = [](void* c) {
    auto* in = static_cast<HostInput*>(c);
    ++in->waits;
    in->presents_at_wait = in->presents;
    // A test double ends the simulated run when its keys are used up.
    if (in->next == in->keys.size()) throw SimulatedExit{0, ExitKind::KEYS_EXHAUSTED};
    // The key goes into the buffer before true is returned, and the read takes it from there.
    in->pc->push_key(in->keys[in->next++]);
    return true;
  };
  hooks.poll_keys = [](void* c) {
    auto* in = static_cast<HostInput*>(c);
    ++in->polls;
    if (in->next < in->keys.size()) in->pc->push_key(in->keys[in->next++]);
  };
  return hooks;
}

TEST(SimKeyboardHost, WaitPresentsThenAsksTheHost) {
  SimulatedPc pc;
  PcScript script{pc};
  HostInput input{&pc, {0x1E61, 0x3062}};
  pc.set_hooks(host_hooks(input));
  EXPECT_EQ(pc.get_keystroke(), 0x1E61);
  EXPECT_EQ(input.waits, 1);
  EXPECT_EQ(input.presents_at_wait, 1);
  // The empty buffer makes this check poll, the poll brings in 0x3062, and the next read needs no
  // wait; that is why `waits` ends at 2 after three reads.
  EXPECT_TRUE(pc.key_available());
  EXPECT_EQ(input.polls, 1);
  EXPECT_EQ(pc.get_keystroke(), 0x3062);
  EXPECT_FALSE(pc.key_available());
  EXPECT_TRUE(run_until_exit([&] { pc.get_keystroke(); }).keys_exhausted());
  EXPECT_EQ(input.waits, 2);
}

// A read that no key can ever answer is a broken binding: the machine stops
// at once instead of returning something that was never typed.
TEST(SimKeyboardHostDeathTest, AReadNoHostCanAnswerStopsTheMachine) {
  struct Case {
    const char* what;
    bool (*wait_for_key)(void*);
  };
  const Case cases[] = {
      {"no wait hook", nullptr},
      {"a wait whose input will never give a key", [](void*) { return false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimulatedPc pc;
    HostHooks hooks;
    hooks.wait_for_key = c.wait_for_key;
    pc.set_hooks(hooks);
    // Runs in a child process, so this `pc` is still usable for the push below.
    EXPECT_DEATH(pc.get_keystroke(), "");
    pc.push_key(0x1E61);
    EXPECT_EQ(pc.get_keystroke(), 0x1E61) << "a key in the buffer needs no host";
  }
}

TEST(SimUsLayout, TextBecomesKeysWithScanCodes) {
  struct Case {
    char character;
    BiosKey key;
  };
  // LF is Ctrl-J here, with J's scan code 24h, and not Enter, which CR gives.
  const Case cases[] = {
      {'a', 0x1E61}, {'A', 0x1E41}, {'z', 0x2C7A}, {'1', 0x0231}, {'!', 0x0221},
      {'0', 0x0B30}, {' ', 0x3920}, {'.', 0x342E}, {'-', 0x0C2D}, {'~', 0x297E},
      {'\\', 0x2B5C}, {'\r', KEY_ENTER}, {'\b', KEY_BACKSPACE}, {'\t', KEY_TAB},
      {'\x1B', KEY_ESCAPE}, {'\x01', 0x1E01}, {'\x04', 0x2004}, {'\x13', 0x1F13},
      {'\x1A', 0x2C1A}, {'\n', 0x240A},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(us_key_for(static_cast<uint8_t>(c.character)), c.key) << int(c.character);
  }
  EXPECT_EQ(us_key_for(0xE1), 0x00E1);
  SimulatedPc pc;
  PcScript script{pc};
  script.type_line("Hi");
  EXPECT_EQ(pc.get_keystroke(), 0x2348);
  EXPECT_EQ(pc.get_keystroke(), 0x1769);
  EXPECT_EQ(pc.get_keystroke(), KEY_ENTER);
}

struct BreakSeen {
  int calls = 0;
  int keys_when_entered = -1;
  SimulatedPc* pc = nullptr;
};

void break_hook(void* context, InterruptFrame&) {
  auto* seen = static_cast<BreakSeen*>(context);
  ++seen->calls;
  seen->keys_when_entered = seen->pc->keys_in_buffer();
}

class SimBreakKey : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hook reads `seen.pc`, so it is set before the vector can be entered.
    seen.pc = &pc;
    pc.set_vector(0x1B, pc.entry_point(break_hook, &seen));
  }
  // Declared before `script`, which is bound to it: members are built in this order.
  SimulatedPc pc;
  PcScript script{pc};
  BreakSeen seen;
};

TEST_F(SimBreakKey, EntersVector1BThenPutsTheBreakKeyIn) {
  script.type_keys({0x1E61, 0x3062});
  pc.press_break();
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.keys_when_entered, 2);  // the interrupt comes first
  EXPECT_EQ(pc.keys_in_buffer(), 1);
  EXPECT_EQ(pc.get_keystroke(), KEY_BREAK);
  EXPECT_TRUE(pc.view().byte(BIOS_DATA_SEGMENT, BDA_BREAK_FLAG) & 0x80);
}

TEST_F(SimBreakKey, WithTheDefaultVectorOnlyTheKeyArrives) {
  pc.set_vector(0x1B, default_vector(0x1B));
  pc.press_break();
  EXPECT_EQ(seen.calls, 0);
  EXPECT_EQ(pc.get_keystroke(), KEY_BREAK);
}

TEST_F(SimBreakKey, ScheduledAfterTheKthKeyRead) {
  script.type_text("abcd");
  script.schedule_break(BreakAt::KEY_READ, 2);
  EXPECT_EQ(pc.get_keystroke(), 0x1E61);
  EXPECT_EQ(seen.calls, 0);
  EXPECT_EQ(pc.get_keystroke(), 0x3062);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(pc.get_keystroke(), KEY_BREAK);
  // c and d were still waiting when Break came, and it threw them away, so nothing is left after
  // it.
  EXPECT_TRUE(run_until_exit([&] { pc.get_keystroke(); }).keys_exhausted());
}

TEST_F(SimBreakKey, ScheduledWhileWaitingWakesTheRead) {
  script.type_text("a");
  // The first wait comes when the read after `a` finds no key; Break fills the buffer and that
  // read returns it.
  script.schedule_break(BreakAt::KEY_WAIT, 1);
  EXPECT_EQ(pc.get_keystroke(), 0x1E61);
  EXPECT_EQ(pc.get_keystroke(), KEY_BREAK);
  EXPECT_EQ(seen.calls, 1);
}

TEST_F(SimBreakKey, ScheduledWhilePrinting) {
  script.schedule_break(BreakAt::PRESENT, 2);
  script.schedule_break(BreakAt::VIDEO_CALL, 3);
  for (int line = 0; line < 3; ++line) {
    pc.port_out(0x3D4, 0x0F);
    pc.port_out(0x3D5, static_cast<uint8_t>(line));
    EXPECT_EQ(seen.calls, line >= 1 ? 1 : 0) << line;
  }
  pc.read_video_mode();
  pc.read_video_mode();
  EXPECT_EQ(seen.calls, 1);
  pc.read_video_mode();
  EXPECT_EQ(seen.calls, 2);
}

}  // namespace
