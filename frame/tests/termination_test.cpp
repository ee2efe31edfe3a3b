/*
 * Checks on a simulated PC and DOS how the frame starts, how it ends, and what an ending leaves
 * behind: exit code, report, vectors and channels. The start-up tests only start the runtime; the
 * others go on to run code inside run_until_exit, which hands back an outcome whether or not the
 * program exited. The checks then read the frame state and the log of DOS calls, where the order
 * of entries proves the order of steps. Tests that loop over a table build a new machine for each
 * row, because an ending closes the channels and leaves its calls in the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/channel_steps.h"
#include "frame/channels.h"
#include "frame/real_operations.h"
#include "frame/run_error_codes.h"
#include "frame_fixture/frame_fixture.h"
#include "frame_fixture/located_inside.h"
#include "frame_tests/put_text.h"
#include "platform/code_location.h"

// Call sites whose reported location must fall inside themselves; outside the
// anonymous namespace so that dladdr can name them. The empty asm keeps the
// call from turning into a jump.
__attribute__((noinline)) void check_io_site(Frame& frame) {
  check_io(frame);
  asm volatile("");
}

using RealOp = Real6 (*)(Frame&, Real6, Real6);

// The operation comes in as a pointer, so one call site serves all four operations and a reported
// location can be checked against this one function.
__attribute__((noinline)) Real6 real_op_site(Frame& frame, RealOp op, Real6 a, Real6 b) {
  const Real6 r = op(frame, a, b);
  asm volatile("");
  return r;
}

namespace {

// Where the simulated DOS loads the image.
constexpr uint16_t IMAGE_SEGMENT = DEFAULT_PSP_SEGMENT + 0x10;

// Byte 0 is the exponent, 0x81 standing for 2^0; the top bit of byte 5 is the sign, and the bits
// below it begin the fraction after an implied 1. So 0x81 with zeros is 1.0 and 0x82 with zeros is
// 2.0, while exponent 0 means zero.
constexpr Real6 ONE{{0x81, 0, 0, 0, 0, 0x00}};
constexpr Real6 ZERO{};
constexpr Real6 LARGEST{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}};
constexpr Real6 MINUS_LARGEST{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

// --- start-up ------------------------------------------------------------

TEST_F(FrameTest, StartSavesAllVectorsBeforeTakingOverFourInOrder) {
  start();
  const std::vector<DosCall>& calls = dos.calls();
  // One get for each saved vector, four sets and one IOCTL. The exact total also rules out any
  // other DOS call during start-up.
  ASSERT_EQ(calls.size(), SAVED_VECTORS.size() + 4 + 1);
  for (size_t i = 0; i < SAVED_VECTORS.size(); ++i) {
    EXPECT_EQ(calls[i].function, DOS_GET_VECTOR);
    EXPECT_EQ(calls[i].number, SAVED_VECTORS[i]);
    EXPECT_EQ(frame.state.saved_vector_table[i], vectors_before[i]);
  }
  const uint8_t taken[] = {0x00, 0x23, 0x24, 0x3F};
  for (size_t i = 0; i < 4; ++i) {
    const DosCall& call = calls[SAVED_VECTORS.size() + i];
    EXPECT_EQ(call.function, DOS_SET_VECTOR);
    EXPECT_EQ(call.number, taken[i]);
    // The machine's table must hold the very handler passed in the call, and that handler must
    // differ from the default one.
    EXPECT_EQ(pc.vector(taken[i]), call.vector);
    EXPECT_NE(call.vector, default_vector(taken[i]));
  }
  // The single IOCTL asks about standard output, and it comes after the vectors are taken over.
  EXPECT_EQ(calls.back().function, DOS_IOCTL);
  EXPECT_EQ(calls.back().handle, 1);
}

TEST_F(FrameTest, StartOpensBothStandardChannelsOnTheStandardHandles) {
  start();
  EXPECT_EQ(frame.dos, &dos);
  EXPECT_EQ(frame.state.psp_segment, dos.psp_segment());
  EXPECT_EQ(frame.state.free_memory_end, dos.memory_top());
  EXPECT_GT(frame.state.free_memory_start, frame.state.psp_segment);
  EXPECT_LE(frame.state.free_memory_start, frame.state.free_memory_end);
  EXPECT_EQ(frame.state.io_result, 0);
  EXPECT_EQ(frame.std_input.mode, MODE_INPUT);
  EXPECT_EQ(frame.std_input.handle, 0);
  EXPECT_EQ(frame.std_output.mode, MODE_OUTPUT);
  EXPECT_EQ(frame.std_output.handle, 1);
}

// --- endings -------------------------------------------------------------

struct EndingCase {
  const char* name;
  // Runs inside run_until_exit and has to end the program; if it returned, the check of the
  // outcome would fail.
  std::function<void(Frame&, SimulatedDos&)> end;
  uint8_t exit_code;
  const char* report;  // exact line, "" for none, nullptr: checked elsewhere
};

// The return address is where the interrupted code would go on, and the source of the location in
// a report. FarPtr takes the offset first, then the segment. The break row leaves the address
// empty, as its ending reports no location.
InterruptFrame interrupt(uint8_t number, FarPtr return_address = {}) {
  InterruptFrame f;
  f.number = number;
  f.return_address = return_address;
  return f;
}

TEST_F(FrameTest, EveryEndingGivesItsCodeAndReportAndRestoresTheVectors) {
  // 300 is 0x012C, so its low byte is 0x2C, which is 44. The divide error returns to segment
  // IMAGE_SEGMENT + 0x1000 and is reported as 1000, since the image segment is taken off;
  // interrupt 3Fh returns into the image segment itself and is reported as 0000.
  const std::vector<EndingCase> cases = {
      {"normal end", [](Frame& f, SimulatedDos&) { halt_program(f, 0); }, 0, ""},
      {"halt 255", [](Frame& f, SimulatedDos&) { halt_program(f, 255); }, 255, ""},
      {"halt 300 keeps the low byte", [](Frame& f, SimulatedDos&) { halt_program(f, 300); }, 44,
       ""},
      {"run_error with a DOS code",
       [](Frame& f, SimulatedDos&) {
         // A pending code set by hand; check_io finds it and ends the program with the same
         // number.
         f.state.io_result = 2;
         check_io_site(f);
       },
       2, nullptr},
      {"divide error in the frame's own segment",
       [](Frame&, SimulatedDos& d) {
         InterruptFrame f = interrupt(0x00, FarPtr{0x0123, static_cast<uint16_t>(IMAGE_SEGMENT + 0x1000)});
         d.raise_interrupt(f);
       },
       200, "Runtime error 200 at 1000:0123.\r\n"},
      {"interrupt 3Fh",
       [](Frame&, SimulatedDos& d) {
         InterruptFrame f = interrupt(0x3F, FarPtr{0x00DC, IMAGE_SEGMENT});
         d.raise_interrupt(f);
       },
       208, "Runtime error 208 at 0000:00DC.\r\n"},
      {"break interrupt",
       [](Frame&, SimulatedDos& d) {
         InterruptFrame f = interrupt(0x23);
         d.raise_interrupt(f);
       },
       255, ""},
      {"real overflow",
       [](Frame& f, SimulatedDos&) { real_op_site(f, real_mul, LARGEST, LARGEST); }, 205,
       nullptr},
  };
  for (const EndingCase& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedPc machine;
    SimulatedDos machine_dos{machine};
    Frame f;
    std::array<FarPtr, SAVED_VECTORS.size()> before{};
    // Read before start_runtime, which puts its own handlers into four of these vectors.
    for (size_t i = 0; i < SAVED_VECTORS.size(); ++i) before[i] = machine.vector(SAVED_VECTORS[i]);
    start_runtime(f, machine_dos);

    const RunOutcome outcome = run_until_exit([&] { c.end(f, machine_dos); });

    EXPECT_TRUE(outcome.terminated_with(c.exit_code)) << int{outcome.code};
    EXPECT_EQ(machine_dos.count_calls(DOS_TERMINATE), 1u);
    if (c.report != nullptr) {
      EXPECT_EQ(machine_dos.console_output(), c.report);
    } else {
      const ReportedLocation r = parse_report(machine_dos.console_output());
      EXPECT_TRUE(r.parsed) << machine_dos.console_output();
      // The address depends on the build, so only the fixed start is compared: 14 characters of
      // "Runtime error ", 3 digits and 4 of " at " make 21.
      char prefix[32];
      std::snprintf(prefix, sizeof prefix, "Runtime error %03u at ", unsigned{c.exit_code});
      EXPECT_EQ(machine_dos.console_output().substr(0, 21), prefix);
    }
    for (size_t i = 0; i < SAVED_VECTORS.size(); ++i)
      EXPECT_EQ(machine.vector(SAVED_VECTORS[i]), before[i]) << "vector " << i;
    // The vectors are back before the report is written, so nothing the
    // report's output meets enters the program's handlers.
    const std::vector<DosCall>& calls = machine_dos.calls();
    size_t last_set = 0;
    // Starts past the last call, so a row without a report still passes the comparison below.
    size_t first_report = calls.size();
    for (size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].function == DOS_SET_VECTOR) last_set = i;
      if (calls[i].function == DOS_DIRECT_CONSOLE && first_report == calls.size()) first_report = i;
    }
    EXPECT_LT(last_set, first_report);
  }
}

TEST_F(FrameTest, CheckIoReportsTheLocationJustAfterItsCall) {
  start();
  // The first line goes to a channel that is no longer open for output.
  close_channel(frame.std_output, frame.state.io_result);
  // The write leaves 105 in io_result, and the line end after it must not replace that code.
  write_real(frame.std_output, frame.state.io_result, Real6{{0x87, 0, 0, 0, 0, 0x48}}, 6, 2);
  end_output_line(frame.std_output, frame.state.io_result);
  ASSERT_EQ(frame.state.io_result, IO_NOT_OPEN_OUTPUT);
  const RunOutcome outcome = run_until_exit([&] { check_io_site(frame); });
  EXPECT_TRUE(outcome.terminated_with(105));
  const ReportedLocation r = parse_report(report());
  ASSERT_TRUE(r.parsed) << report();
  EXPECT_EQ(r.code, 105u);
  // The location is matched to the function rather than to a fixed number, since the address of
  // the call differs between builds.
  EXPECT_TRUE(located_inside(r, frame.state.psp_segment, check_io_site));
  EXPECT_EQ(frame.state.io_result, IO_NOT_OPEN);  // the end closed the closed std_output
}

TEST_F(FrameTest, CheckIoReturnsWhenNothingIsPending) {
  start();
  const RunOutcome outcome = run_until_exit([&] { check_io_site(frame); });
  EXPECT_FALSE(outcome.exited);
  EXPECT_EQ(dos.count_calls(DOS_TERMINATE), 0u);
}

TEST_F(FrameTest, ReportSegmentIsRelativeToTheImage) {
  start();
  // The PSP is 256 bytes, 0x10 paragraphs, and the image follows it. A segment 0x2A above the
  // image must therefore be reported as 002A, whatever the load address.
  const uint16_t image = static_cast<uint16_t>(frame.state.psp_segment + 0x10);
  const RunOutcome outcome =
      run_until_exit([&] { terminate_program(frame, 7, FarPtr{0xBEEF, static_cast<uint16_t>(image + 0x2A)}); });
  EXPECT_TRUE(outcome.terminated_with(7));
  EXPECT_EQ(report(), "Runtime error 007 at 002A:BEEF.\r\n");
  // The state keeps the segment relative to the image, not the one passed in.
  EXPECT_EQ(frame.state.error_location, (FarPtr{0xBEEF, 0x002A}));
}

TEST_F(FrameTest, ReportComesThroughFunction06AfterTheBufferedOutput) {
  dos.handle(1).device_information = DISK_FILE_INFO;  // text leaves only at close
  start();
  put_text(frame.std_output, frame.state.io_result, "12.50");
  frame.state.io_result = 2;
  run_until_exit([&] { check_io_site(frame); });

  EXPECT_EQ(dos.output_text(1), "12.50");
  const std::vector<DosCall>& calls = dos.calls();
  // Both start past the last call, so a write that never happens fails the comparison instead of
  // passing it.
  size_t write = calls.size(), first_report_char = calls.size();
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].function == DOS_WRITE && write == calls.size()) write = i;
    if (calls[i].function == DOS_DIRECT_CONSOLE && first_report_char == calls.size())
      first_report_char = i;
  }
  EXPECT_LT(write, first_report_char);
  // One call for each character: 21 up to the address, 9 for "SSSS:OOOO", then the full stop, CR
  // and LF make 33.
  EXPECT_EQ(dos.count_calls(DOS_DIRECT_CONSOLE), 33u);
  EXPECT_EQ(report().substr(0, 21), "Runtime error 002 at ");
}

// --- real operations -----------------------------------------------------

struct RealErrorCase {
  const char* name;
  RealOp op;
  Real6 a, b;
  uint8_t code;
};

TEST(RealOperations, ErrorsStopAtTheCallOfTheOperation) {
  // Subtracting MINUS_LARGEST doubles LARGEST. The divisor with exponent 0x7F is 2^-2, or 0.25, so
  // that quotient would be four times LARGEST.
  const RealErrorCase cases[] = {
      {"add overflow", real_add, LARGEST, LARGEST, ERR_REAL_OVERFLOW},
      {"sub overflow", real_sub, LARGEST, MINUS_LARGEST, ERR_REAL_OVERFLOW},
      {"mul overflow", real_mul, LARGEST, LARGEST, ERR_REAL_OVERFLOW},
      {"div by zero", real_div, ONE, ZERO, ERR_DIVISION_BY_ZERO},
      {"div overflow", real_div, LARGEST, Real6{{0x7F, 0, 0, 0, 0, 0}}, ERR_REAL_OVERFLOW},
  };
  for (const RealErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedPc pc;
    SimulatedDos dos{pc};
    Frame frame;
    start_runtime(frame, dos);
    const RunOutcome outcome = run_until_exit([&] { real_op_site(frame, c.op, c.a, c.b); });
    EXPECT_TRUE(outcome.terminated_with(c.code)) << int{outcome.code};
    const ReportedLocation r = parse_report(dos.console_output());
    ASSERT_TRUE(r.parsed) << dos.console_output();
    EXPECT_EQ(r.code, c.code);
    // The reported location is that of the caller, not a place inside the operation that found the
    // error.
    EXPECT_TRUE(located_inside(r, frame.state.psp_segment, real_op_site));
  }
}

TEST(RealOperations, ResultsPassThroughWithoutAnEnding) {
  SimulatedPc pc;
  SimulatedDos dos{pc};
  Frame frame;
  start_runtime(frame, dos);
  const Real6 two{{0x82, 0, 0, 0, 0, 0}};
  // Set inside the lambda and compared after it; an operation that ended the program would leave
  // the later ones at zero.
  Real6 sum{}, product{}, quotient{}, difference{};
  const RunOutcome outcome = run_until_exit([&] {
    sum = real_add(frame, ONE, ONE);
    difference = real_sub(frame, two, ONE);
    product = real_mul(frame, two, ZERO);
    quotient = real_div(frame, two, two);
  });
  EXPECT_FALSE(outcome.exited);
  EXPECT_EQ(sum, two);
  EXPECT_EQ(difference, ONE);
  EXPECT_EQ(product, ZERO);
  EXPECT_EQ(quotient, ONE);
}

// --- exit hooks ----------------------------------------------------------

struct HookLog {
  // A hook is given nothing but its context pointer, so the log carries the frame as well.
  Frame* frame = nullptr;
  std::vector<std::string> seen;
};

// Sets no further hook, so the chain ends here. The 9 it leaves replaces the 0 given to
// halt_program.
void second_hook(void* context) {
  HookLog& log = *static_cast<HookLog*>(context);
  log.seen.push_back("second io=" + std::to_string(log.frame->state.io_result));
  log.frame->state.exit_code = 9;
}

// Leaves 4 in io_result to show that it is cleared again before the next hook, and sets that next
// hook while running. The slot therefore has to be emptied before a hook is called; emptying it
// afterwards would lose second_hook.
void first_hook(void* context) {
  HookLog& log = *static_cast<HookLog*>(context);
  log.seen.push_back("first io=" + std::to_string(log.frame->state.io_result) +
                     " input open=" + std::to_string(log.frame->std_input.mode == MODE_INPUT));
  log.frame->state.io_result = 4;
  log.frame->state.exit_hook = ExitHook{second_hook, context};
}

TEST_F(FrameTest, ExitHooksRunInTurnBeforeTheCloseWithIoResultCleared) {
  start();
  HookLog log{&frame, {}};
  frame.state.exit_hook = ExitHook{first_hook, &log};
  // A code pending from the program, which the first hook must already see as 0.
  frame.state.io_result = 3;
  const RunOutcome outcome = run_until_exit([&] { halt_program(frame, 0); });
  EXPECT_EQ(log.seen, (std::vector<std::string>{"first io=0 input open=1", "second io=0"}));
  EXPECT_TRUE(outcome.terminated_with(9));  // the code a hook left is the one used
  EXPECT_FALSE(frame.state.exit_hook.is_set());
}

// --- a break while termination writes out --------------------------------

struct BreakingWriter {
  Dos* dos = nullptr;
  int calls = 0;
  std::string written;
};

// Writes out like an output driver, then raises the break once, as the
// console's break check does at the end of a write.
uint16_t breaking_write(TextChannel& channel, void* driver) {
  BreakingWriter& w = *static_cast<BreakingWriter*>(driver);
  ++w.calls;
  w.written.append(reinterpret_cast<const char*>(channel.buffer_ptr), channel.buffer_pos);
  // Emptied before the break is raised, because the ending that the break starts writes this
  // channel out again. With the position still at 2, "ab" would be written twice.
  channel.buffer_pos = 0;
  // Only the first call raises the break; raising it on each call would start another ending from
  // every write-out.
  if (w.calls == 1) {
    InterruptFrame f;
    f.number = 0x23;
    w.dos->raise_interrupt(f);
  }
  return 0;
}

TEST_F(FrameTest, BreakDuringTheClosingWriteOutEndsWith255AndNoReport) {
  start();
  BreakingWriter writer{&dos, 0, {}};
  // Put in after start, which opens the channel; just the write-out slot is replaced.
  frame.std_output.inout_fn = ChannelFn{breaking_write, &writer};
  put_text(frame.std_output, frame.state.io_result, "ab");
  // Makes the first ending a run error with a location, so that there is something for the break
  // to discard.
  frame.state.io_result = IO_NOT_OPEN_OUTPUT;

  const RunOutcome outcome = run_until_exit([&] { check_io_site(frame); });

  EXPECT_TRUE(outcome.terminated_with(EXIT_BREAK)) << int{outcome.code};
  EXPECT_EQ(report(), "");
  // The break replaces the code 105 and also clears the location, which is why no report follows.
  EXPECT_EQ(frame.state.error_location, FarPtr{});
  EXPECT_EQ(writer.written, "ab");
  EXPECT_EQ(writer.calls, 2);  // the second pass writes out again, finding nothing
  EXPECT_EQ(frame.state.io_result, IO_NOT_OPEN);  // std_input was closed already
  EXPECT_EQ(frame.std_output.mode, MODE_CLOSED);
  EXPECT_EQ(dos.count_calls(DOS_TERMINATE), 1u);
  expect_vectors_as_before();
}

TEST_F(FrameTest, BreakInsideTheHandleWriteLeavesNothingToWriteAgain) {
  // The break enters before DOS writes anything; the ending's own write-out
  // must then find the buffer empty rather than write the text after all.
  start();
  put_text(frame.std_output, frame.state.io_result, "ab");
  dos.break_during_next(DOS_WRITE);

  const RunOutcome outcome = run_until_exit([&] { halt_program(frame, 0); });

  EXPECT_TRUE(outcome.terminated_with(EXIT_BREAK)) << int{outcome.code};
  EXPECT_EQ(dos.output_text(1), "");
  for (const DosCall& call : dos.calls()) {
    // A write call with a count of 0 is accepted here; one that still carries text is not.
    if (call.function == DOS_WRITE) {
      EXPECT_EQ(call.count, 0u);
    }
  }
  EXPECT_EQ(frame.std_output.mode, MODE_CLOSED);
  expect_vectors_as_before();
}

// --- the write-out that fails at the end ---------------------------------

struct CloseFailureCase {
  const char* name;
  uint16_t device_information;
  std::function<void(SimulatedDos&)> inject;
  // Wider than a byte so that 256 can be passed: its low byte is 0, so it would exit as success.
  uint16_t ending;
  uint8_t exit_code;
};

TEST(CloseFailure, AFailedWriteOutNeverEndsAsSuccess) {
  // The code of the failed write-out is used only where the exit code would be 0, as for 0 and
  // 256; 44 and 255 stay. A short write counts as a failure on a file but not on a device.
  const std::vector<CloseFailureCase> cases = {
      {"file write fails", DISK_FILE_INFO,
       [](SimulatedDos& d) { d.fail_next(DOS_WRITE, DOS_ERROR_WRITE_FAULT); }, 0,
       DOS_ERROR_WRITE_FAULT},
      {"file write short", DISK_FILE_INFO, [](SimulatedDos& d) { d.short_write_next(3); }, 0,
       IO_SHORT_WRITE},
      {"code 256 also exits 0", DISK_FILE_INFO,
       [](SimulatedDos& d) { d.fail_next(DOS_WRITE, DOS_ERROR_WRITE_FAULT); }, 256,
       DOS_ERROR_WRITE_FAULT},
      {"break keeps 255", DISK_FILE_INFO,
       [](SimulatedDos& d) { d.fail_next(DOS_WRITE, DOS_ERROR_WRITE_FAULT); }, 255, 255},
      {"other code kept", DISK_FILE_INFO,
       [](SimulatedDos& d) { d.fail_next(DOS_WRITE, DOS_ERROR_WRITE_FAULT); }, 44, 44},
      {"write succeeds", DISK_FILE_INFO, [](SimulatedDos&) {}, 0, 0},
      {"device write short is fine", CONSOLE_OUTPUT_INFO,
       [](SimulatedDos& d) { d.short_write_next(3); }, 0, 0},
  };
  for (const CloseFailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedPc pc;
    SimulatedDos dos{pc};
    dos.set_stdout_is_console(false);
    dos.handle(1).device_information = c.device_information;
    Frame frame;
    start_runtime(frame, dos);
    for (int line = 0; line < 3; ++line) {
      put_text(frame.std_output, frame.state.io_result, "100.00");
      if (c.device_information == CONSOLE_OUTPUT_INFO) c.inject(dos);  // hits a line's flush
      end_output_line(frame.std_output, frame.state.io_result);
      // Called outside run_until_exit, so each line must leave io_result at 0, even after a short
      // device write.
      check_io(frame);
    }
    // For a file the text is still in the buffer here, so the fault meets the write-out made by
    // halt_program.
    if (c.device_information != CONSOLE_OUTPUT_INFO) c.inject(dos);
    const RunOutcome outcome = run_until_exit([&] { halt_program(frame, c.ending); });
    EXPECT_TRUE(outcome.terminated_with(c.exit_code)) << int{outcome.code};
    EXPECT_EQ(dos.console_output(), "");  // no report
  }
}

TEST_F(FrameTest, ClosingAChannelThatWasNotOpenDoesNotChangeTheNormalEnd) {
  start();
  close_channel(frame.std_output, frame.state.io_result);
  ASSERT_EQ(frame.state.io_result, 0);
  // The ending closes std_output a second time and gets IO_NOT_OPEN, yet the exit code stays 0:
  // this error, unlike a failed write-out, does not count.
  const RunOutcome outcome = run_until_exit([&] { halt_program(frame, 0); });
  EXPECT_TRUE(outcome.terminated_with(0));
  EXPECT_EQ(frame.state.io_result, IO_NOT_OPEN);
}

}  // namespace
