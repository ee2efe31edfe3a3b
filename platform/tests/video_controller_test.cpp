/*
 * Plays the part of a console program against the simulated video ports, interrupt flag and timer.
 * Such a program polls in loops, and here the reads themselves move the retrace bit and the tick
 * count on, so the loops end and give the same counts on every run. The script's counters show
 * which port accesses, presents and flag changes the machine saw.
 */
#include <gtest/gtest.h>

#include "sim/simulated_pc.h"
#include "sim_testing/crtc_cursor.h"
#include "sim_testing/pc_script.h"

namespace {

// The console's snow-avoiding wait: while in retrace, then until retrace.
int wait_for_retrace(SimulatedPc& pc, uint16_t status_port) {
  // Both loops share the limit of 100, so a bit that is stuck gives a count the test rejects
  // instead of hanging it.
  int reads = 0;
  while ((pc.port_in(status_port) & 1) != 0 && reads < 100) ++reads;
  while ((pc.port_in(status_port) & 1) == 0 && reads < 100) ++reads;
  return reads;
}

TEST(SimVideoController, RetraceBitTogglesSoBothWaitsEnd) {
  for (uint8_t mode : {uint8_t{3}, uint8_t{7}}) {
    MachineConfig config;
    config.start_mode = mode;
    SimulatedPc pc(config);
    PcScript script{pc};
    // The controller's base port is read from the BIOS data area because it differs between the
    // colour and monochrome modes. The status port lies 6 above it, so a base of 3D4h gives 3DAh.
    const uint16_t base = pc.view().word(BIOS_DATA_SEGMENT, BDA_CRTC_PORT);
    for (int i = 0; i < 5; ++i) EXPECT_LT(wait_for_retrace(pc, static_cast<uint16_t>(base + 6)), 3);
    EXPECT_GT(script.counters().status_reads, 0u);
    const uint8_t a = pc.port_in(static_cast<uint16_t>(base + 6));
    const uint8_t b = pc.port_in(static_cast<uint16_t>(base + 6));
    EXPECT_NE(a & 1, b & 1);
  }
}

TEST(SimVideoController, CursorRegistersAreKeptAndRecorded) {
  SimulatedPc pc;
  PcScript script{pc};
  int presents = 0;
  HostHooks hooks;
  hooks.context = &presents;
  hooks.present = [](void* context) { ++*static_cast<int*>(context); };
  pc.set_hooks(hooks);
  // Row 12, column 34 is cell 994, or 03E2h: both bytes are nonzero and differ, so swapping or
  // losing one would show.
  const uint16_t location = 12 * 80 + 34;
  pc.port_out(0x3D4, 0x0E);
  pc.port_out(0x3D5, static_cast<uint8_t>(location >> 8));
  // The high byte alone must not present, since the cursor location is only half written; the low
  // byte completes it.
  EXPECT_EQ(presents, 0);
  pc.port_out(0x3D4, 0x0F);
  pc.port_out(0x3D5, static_cast<uint8_t>(location));
  EXPECT_EQ(presents, 1);
  EXPECT_EQ(script.counters().presents, 1u);
  EXPECT_EQ(crtc_cursor_location(pc), location);
  // Selecting the index again is needed before the read, as 3D5h gives the register last selected.
  // This write is the fifth in the list below; the read is not listed.
  pc.port_out(0x3D4, 0x0E);
  EXPECT_EQ(pc.port_in(0x3D5), location >> 8);
  const std::vector<PortWrite> want = {
      {0x3D4, 0x0E}, {0x3D5, location >> 8}, {0x3D4, 0x0F}, {0x3D5, location & 0xFF}, {0x3D4, 0x0E}};
  EXPECT_EQ(script.counters().port_writes, want);
}

TEST(SimVideoController, PortsOfTheOtherAdapterDoNothing) {
  SimulatedPc pc;  // colour: 3D4h
  PcScript script{pc};
  pc.port_out(0x3B4, 0x0F);
  pc.port_out(0x3B5, 0x55);
  EXPECT_EQ(crtc_cursor_location(pc), 0);
  EXPECT_EQ(script.counters().presents, 0u);
  // The writes are recorded although they had no effect on the cursor.
  EXPECT_EQ(script.counters().port_write_count, 2u);
}

TEST(SimVideoController, InterruptFlagIsRecorded) {
  SimulatedPc pc;
  PcScript script{pc};
  EXPECT_TRUE(script.counters().interrupts_enabled);
  pc.disable_interrupts();
  EXPECT_FALSE(script.counters().interrupts_enabled);
  pc.enable_interrupts();
  pc.disable_interrupts();
  pc.enable_interrupts();
  EXPECT_TRUE(script.counters().interrupts_enabled);
  EXPECT_EQ(script.counters().cli_count, 2u);
  EXPECT_EQ(script.counters().sti_count, 2u);
}

// The console's calibration: wait for a change, then count the passes that
// still find the new value, at most 65,535.
uint32_t calibrate(VideoBios& video) {
  // Counting from a change, not from the first read, makes the count cover a whole tick instead of
  // the unknown rest of one.
  const uint8_t start = video.read_timer_tick_low();
  uint8_t t = start;
  while ((t = video.read_timer_tick_low()) == start) {
  }
  uint32_t count = 0;
  while (count < 65535 && video.read_timer_tick_low() == t) ++count;
  return count;
}

// The passes expected are the unchanged reads that follow a change, which the timer's second value
// sets, capped at 65,535 by the loop.
struct TimerCase {
  const char* name;
  TimerConfig timer;
  uint32_t passes;
};

TEST(SimTimer, CalibrationCountsTheSamePassesEveryRun) {
  const TimerCase cases[] = {
      {"default", TimerConfig{}, 1000},
      {"1000 unchanged reads", TimerConfig{1, 1000, 0}, 1000},
      {"never changes within 65535", TimerConfig{1, TIMER_NEVER_CHANGES, 0}, 65535},
      {"late first change", TimerConfig{500, 20, 0}, 20},
  };
  for (const TimerCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int run = 0; run < 2; ++run) {
      MachineConfig config;
      config.timer = c.timer;
      SimulatedPc pc(config);
      const uint32_t passes = calibrate(pc);
      EXPECT_EQ(passes, c.passes);
      EXPECT_EQ(passes / 55, c.passes / 55);
    }
  }
}

TEST(SimTimer, ReadsAdvanceTheCounterInMemory) {
  MachineConfig config;
  // The first read still gives the low byte of 1FFFFh. The second moves the count to 20000h, so
  // the carry into the high word can be checked.
  config.timer = TimerConfig{1, 2, 0x0001FFFF};
  SimulatedPc pc(config);
  PcScript script{pc};
  const MemoryView m = pc.view();
  EXPECT_EQ(pc.read_timer_tick_low(), 0xFF);
  EXPECT_EQ(pc.read_timer_tick_low(), 0x00);
  EXPECT_EQ(m.word(BIOS_DATA_SEGMENT, BDA_TIMER_TICKS), 0x0000);
  EXPECT_EQ(m.word(BIOS_DATA_SEGMENT, BDA_TIMER_TICKS + 2), 0x0002);
  // Two more reads find the value unchanged, as configured, and the third moves it to 01h.
  EXPECT_EQ(pc.read_timer_tick_low(), 0x00);
  EXPECT_EQ(pc.read_timer_tick_low(), 0x00);
  EXPECT_EQ(pc.read_timer_tick_low(), 0x01);
  EXPECT_EQ(script.counters().timer_reads, 5u);
  // plain loads do not advance it
  EXPECT_EQ(m.byte(BIOS_DATA_SEGMENT, BDA_TIMER_TICKS), 0x01);
  EXPECT_EQ(m.byte(BIOS_DATA_SEGMENT, BDA_TIMER_TICKS), 0x01);
}

}  // namespace
