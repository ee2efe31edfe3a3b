/*
 * Checks the interrupt vectors of the simulated PC: what they hold at the start and where control
 * goes when an interrupt is raised. entry_point turns a handler and its context into a far
 * pointer, set_vector puts that into the table, and raise_interrupt follows the pointer it finds
 * there. The handlers note what they were given in two globals that are cleared before each test.
 * The script's counters show the cases where no handler was known or no DOS was there to end the
 * process.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/code_location.h"
#include "sim/simulated_pc.h"
#include "sim_testing/critical_error.h"
#include "sim_testing/pc_script.h"
#include "sim_testing/simulated_dos.h"
#include "sim_testing/simulated_exit.h"

namespace {

struct Seen {
  int calls = 0;
  void* context = nullptr;
  uint8_t number = 0;
};

// Globals instead of something reached through the context, because the context pointer is itself
// under test.
Seen seen_a;
Seen seen_b;

void handler_a(void* context, InterruptFrame& frame) {
  ++seen_a.calls;
  seen_a.context = context;
  seen_a.number = frame.number;
}

void handler_b(void* context, InterruptFrame& frame) {
  ++seen_b.calls;
  seen_b.context = context;
  seen_b.number = frame.number;
  // Gives the raiser something to find in the frame, showing that the handler works on the
  // caller's own frame and not on a copy.
  frame.result = 0x1234;
}

class SimVectorTable : public ::testing::Test {
 protected:
  void SetUp() override {
    seen_a = {};
    seen_b = {};
  }
  SimulatedPc pc;
  PcScript script{pc};
};

TEST_F(SimVectorTable, DefaultsAreDistinctAndStandForBiosOrDos) {
  std::set<uint32_t> addresses;
  // An int counter, because a uint8_t would wrap from 255 to 0 and never end the loop.
  for (int n = 0; n < 256; ++n) {
    const FarPtr v = pc.vector(static_cast<uint8_t>(n));
    // Segment and offset are packed into one key, so two vectors count as equal only if both parts
    // agree, not merely the linear address.
    addresses.insert(uint32_t{v.segment} << 16 | v.offset);
    EXPECT_EQ(v.segment, is_dos_vector(static_cast<uint8_t>(n)) ? DOS_CODE_SEGMENT : BIOS_ROM_SEGMENT)
        << n;
    EXPECT_EQ(v, default_vector(static_cast<uint8_t>(n))) << n;
  }
  EXPECT_EQ(addresses.size(), 256u);
  EXPECT_EQ(pc.vector(0x1B).segment, BIOS_ROM_SEGMENT);
  EXPECT_EQ(pc.vector(0x23).segment, DOS_CODE_SEGMENT);
  // the table lies in memory at 0000:0000, offset word first
  const FarPtr v = pc.vector(0x24);
  // Each vector takes four bytes, so 24h has its offset at 0090h and its segment at 0092h.
  EXPECT_EQ(pc.view().word(0, 0x24 * 4), v.offset);
  EXPECT_EQ(pc.view().word(0, 0x24 * 4 + 2), v.segment);
}

TEST_F(SimVectorTable, RaiseEntersTheRegisteredHandlerWithItsContext) {
  int context = 0;
  pc.set_vector(0x3F, pc.entry_point(handler_a, &context));
  InterruptFrame frame{};
  frame.number = 0x3F;
  pc.raise_interrupt(frame);
  EXPECT_EQ(seen_a.calls, 1);
  EXPECT_EQ(seen_a.context, &context);
  EXPECT_EQ(seen_a.number, 0x3F);
  EXPECT_EQ(script.counters().interrupts_raised[0x3F].load(), 1u);
}

TEST_F(SimVectorTable, EntryIsTheHandlersCodeLocation) {
  // The far pointer is derived from the handler's own address and the program's prefix segment,
  // not given out in order of registration.
  EXPECT_EQ(pc.entry_point(handler_a, nullptr),
            code_location(reinterpret_cast<const void*>(handler_a), pc.config().psp_segment));
}

TEST_F(SimVectorTable, ReRegisteringKeepsTheAddressAndUpdatesTheContext) {
  int first = 0;
  int second = 0;
  const FarPtr a = pc.entry_point(handler_a, &first);
  // A handler has one address however often it is registered, and the latest context wins:
  // entering through the pointer obtained with &first passes &second.
  EXPECT_EQ(pc.entry_point(handler_a, &second), a);
  // Sharing a context does not merge entries; the handler alone decides the address.
  const FarPtr b = pc.entry_point(handler_b, &first);
  EXPECT_NE(a, b);
  pc.set_vector(0x23, a);
  pc.set_vector(0x24, b);
  InterruptFrame frame{};
  frame.number = 0x23;
  pc.raise_interrupt(frame);
  frame.number = 0x24;
  pc.raise_interrupt(frame);
  EXPECT_EQ(seen_a.context, &second);
  EXPECT_EQ(seen_b.context, &first);
  EXPECT_EQ(frame.result, 0x1234);
}

TEST_F(SimVectorTable, RaiseFollowsTheVectorAsItIsNow) {
  pc.set_vector(0x1B, pc.entry_point(handler_a, nullptr));
  InterruptFrame frame{};
  frame.number = 0x1B;
  pc.raise_interrupt(frame);
  pc.set_vector(0x1B, default_vector(0x1B));
  pc.raise_interrupt(frame);
  // The first raise entered handler_a; the second found the default vector again, so the count
  // stays at one.
  EXPECT_EQ(seen_a.calls, 1);
  EXPECT_EQ(script.counters().unknown_entries.load(), 0u);
}

TEST_F(SimVectorTable, DefaultsThatOnlyReturnChangeNothing) {
  for (uint8_t n : {uint8_t{0x1B}, uint8_t{0x02}, uint8_t{0x3F}, uint8_t{0x75}, uint8_t{0x34}}) {
    InterruptFrame frame{};
    frame.number = n;
    pc.raise_interrupt(frame);
    EXPECT_EQ(frame.result, 0) << int(n);
  }
  EXPECT_EQ(script.counters().unknown_entries.load(), 0u);
  EXPECT_EQ(script.counters().unbound_endings, 0u);
}

TEST_F(SimVectorTable, DefaultCriticalErrorFailsTheCall) {
  // No DOS is attached to this machine, so the failing answer comes from the default vector 24h
  // alone.
  EXPECT_EQ(enter_critical_error(pc, 0x40, 0x02), DOS_ERROR_FAIL_ON_INT24);
}

TEST_F(SimVectorTable, VectorToNothingKnownIsTakenAsReturnAndRecorded) {
  // No handler is registered at this address. The raise must come back as if the handler had
  // returned at once, leaving the address in the counters.
  pc.set_vector(0x3F, FarPtr{0x1234, 0x5678});
  InterruptFrame frame{};
  frame.number = 0x3F;
  pc.raise_interrupt(frame);
  EXPECT_EQ(script.counters().unknown_entries.load(), 1u);
  EXPECT_EQ(script.counters().last_unknown_entry, (FarPtr{0x1234, 0x5678}));
}

TEST_F(SimVectorTable, DosEndingsWithoutADosAreRecorded) {
  InterruptFrame frame{};
  frame.number = 0x23;
  pc.raise_interrupt(frame);
  // The default 23h would end the process, but there is no DOS to do it. The raise therefore
  // returns, and the ending is only counted.
  EXPECT_EQ(script.counters().unbound_endings, 1u);
}

// A DOS that is gone leaves the machine unbound, so its default endings
// never call into it.
TEST_F(SimVectorTable, DosEndingsAfterTheDosIsGoneAreRecorded) {
  { SimulatedDos dos(pc); }
  InterruptFrame frame{};
  frame.number = 0x23;
  pc.raise_interrupt(frame);
  EXPECT_EQ(script.counters().unbound_endings, 1u);
}

TEST_F(SimVectorTable, DefaultBreakAndDivideEndTheProcessAsDosWould) {
  struct Case {
    uint8_t number;
    uint8_t exit_code;
    const char* message;
  };
  const Case cases[] = {
      {0x23, DOS_BREAK_EXIT_CODE, ""},
      {0x00, DOS_DIVIDE_EXIT_CODE, "\r\nDivide overflow\r\n"},
  };
  for (const Case& c : cases) {
    // Each case gets a machine and a DOS of its own, so the console output of one cannot show up
    // in the next. The DOS must exist before the raise, or the ending would only be counted and
    // not carried out.
    SimulatedPc machine;
    SimulatedDos dos(machine);
    InterruptFrame frame{};
    frame.number = c.number;
    const RunOutcome outcome = run_until_exit([&] { machine.raise_interrupt(frame); });
    EXPECT_TRUE(outcome.terminated_with(c.exit_code)) << int(c.number);
    // Only the divide error prints a message before it ends the process; the break ends it
    // silently.
    EXPECT_EQ(dos.console_output(), c.message);
  }
}

}  // namespace
