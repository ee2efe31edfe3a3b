/*
 * Runs a simulated DOS on a simulated PC and checks each service by its result, by the call log,
 * and by what it leaves in memory, on the screen or in a handle's output. SimDos builds a new
 * machine, script and DOS for each test, so armed faults and logged calls do not carry over.
 * Faults are armed first and then used up by later calls of the named function. Code that ends the
 * process runs inside run_until_exit, which turns the unwinding into a RunOutcome to check. The
 * last test goes through the Platform interfaces instead, to show that they reach one machine.
 */
#include "sim_testing/simulated_dos.h"

#include <gtest/gtest.h>

#include "sim_testing/simulated_exit.h"
#include "sim_testing/simulated_system.h"

namespace {

// Lives on the test's stack and is reached through the handler's context pointer, so it must
// outlast any call that may enter the handler.
struct CriticalSeen {
  int calls = 0;
  uint8_t code = 0;
  uint8_t function = 0;
};

// The answer is built from the error code, so a test can tell that the call's error came from this
// handler: code 0Ah gives 150 + 10 = 160. The mask keeps only the low five bits of the code.
void answer_critical(void* context, InterruptFrame& frame) {
  auto* seen = static_cast<CriticalSeen*>(context);
  ++seen->calls;
  seen->code = frame.critical_code;
  seen->function = frame.failed_function;
  frame.result = static_cast<uint16_t>(150 + (frame.critical_code & 0x1F));
}

// Never entered here; the test needs only an entry point that differs from the default vector.
void noop_handler(void*, InterruptFrame&) {}

// The order of the members matters: script and dos are built on pc, so pc must be declared first.
// It is then also destroyed last.
class SimDos : public ::testing::Test {
 protected:
  SimulatedPc pc;
  PcScript script{pc};
  SimulatedDos dos{pc};
};

TEST_F(SimDos, VectorsSaveSetAndRestoreThroughMemory) {
  const FarPtr saved = dos.get_vector(0x23);
  const FarPtr mine = dos.entry_point(noop_handler, nullptr);
  dos.set_vector(0x23, mine);
  EXPECT_EQ(pc.vector(0x23), mine);
  EXPECT_EQ(dos.get_vector(0x23), mine);
  dos.set_vector(0x23, saved);
  EXPECT_EQ(pc.vector(0x23), default_vector(0x23));

  // Two gets and two sets, in the order made. entry_point and the machine's own vector() leave no
  // entry in the log, and a get is logged with the vector it returned.
  ASSERT_EQ(dos.calls().size(), 4u);
  EXPECT_EQ(dos.calls()[0].function, DOS_GET_VECTOR);
  EXPECT_EQ(dos.calls()[0].vector, saved);
  EXPECT_EQ(dos.calls()[1].function, DOS_SET_VECTOR);
  EXPECT_EQ(dos.calls()[1].number, 0x23);
  EXPECT_EQ(dos.calls()[1].vector, mine);
  EXPECT_EQ(dos.count_calls(DOS_SET_VECTOR), 2u);
}

TEST_F(SimDos, PrefixGivesItsSegmentAndTopOfMemory) {
  EXPECT_EQ(dos.psp_segment(), DEFAULT_PSP_SEGMENT);
  EXPECT_EQ(dos.memory_top(), DEFAULT_MEMORY_TOP);
  // The same value must lie in the prefix itself, for code that reads it from memory instead of
  // asking DOS.
  EXPECT_EQ(pc.view().word(DEFAULT_PSP_SEGMENT, PSP_MEMORY_TOP), DEFAULT_MEMORY_TOP);
}

TEST_F(SimDos, StandardHandlesAreCharacterDevicesAndFilesAreNot) {
  for (uint16_t h = 0; h <= 4; ++h) {
    const DosResult r = dos.get_device_information(h);
    EXPECT_FALSE(r.failed) << h;
    // Bit 7 of the device information marks a character device; it is clear for a disk file.
    EXPECT_TRUE(r.value & 0x80) << h;
  }
  // Changing the information word of an open handle is enough to make it look redirected to a
  // file.
  dos.handle(1).device_information = DISK_FILE_INFO;
  EXPECT_FALSE(dos.get_device_information(1).value & 0x80);
  const DosResult closed = dos.get_device_information(7);
  EXPECT_TRUE(closed.failed);
  EXPECT_EQ(closed.error, DOS_ERROR_INVALID_HANDLE);
}

// Five bytes of input, asked for as 3, 8 and 8, arrive as 3, 2 and 0. The end of input is a
// success with a count of zero, not an error.
TEST_F(SimDos, ReadGivesInputInPiecesThenZero) {
  dos.set_input(0, "hello");
  uint8_t buffer[8] = {};
  DosResult r = dos.read_handle(0, buffer, 3);
  EXPECT_EQ(r.value, 3);
  EXPECT_EQ(std::string(buffer, buffer + 3), "hel");
  r = dos.read_handle(0, buffer, 8);
  EXPECT_EQ(r.value, 2);
  EXPECT_EQ(std::string(buffer, buffer + 2), "lo");
  r = dos.read_handle(0, buffer, 8);
  EXPECT_FALSE(r.failed);
  EXPECT_EQ(r.value, 0);
  // The log keeps the count asked for, not the number of bytes delivered.
  EXPECT_EQ(dos.calls().back().count, 8);
}

TEST_F(SimDos, WriteAppendsAndCountsOnTheHandle) {
  const uint8_t text[] = {'a', 'b', 'c'};
  EXPECT_EQ(dos.write_handle(1, text, 3).value, 3);
  EXPECT_EQ(dos.write_handle(2, text, 1).value, 1);
  EXPECT_EQ(dos.output_text(1), "abc");
  EXPECT_EQ(dos.output_text(2), "a");
  EXPECT_EQ(dos.calls().back().handle, 2);
}

TEST_F(SimDos, CloseOnceThenInvalid) {
  EXPECT_FALSE(dos.close_handle(3).failed);
  const uint8_t byte = 'x';
  const DosResult closed_write = dos.write_handle(3, &byte, 1);
  EXPECT_TRUE(closed_write.failed);
  EXPECT_EQ(closed_write.error, DOS_ERROR_INVALID_HANDLE);
  EXPECT_EQ(dos.close_handle(3).error, DOS_ERROR_INVALID_HANDLE);
  // Handle 9 has not been opened yet, so closing it fails just like closing handle 3 twice; after
  // open_file_handle the same close succeeds.
  EXPECT_EQ(dos.close_handle(9).error, DOS_ERROR_INVALID_HANDLE);
  dos.open_file_handle(9);
  EXPECT_FALSE(dos.close_handle(9).failed);
}

TEST_F(SimDos, InjectedErrorsFailTheNamedCallsOnly) {
  // The last argument is how many calls are to fail; left out, as for the close below, it is one.
  dos.fail_next(DOS_WRITE, DOS_ERROR_WRITE_FAULT, 2);
  dos.fail_next(DOS_CLOSE, 5);
  const uint8_t byte = 'x';
  uint8_t buffer[1];
  // A read in between neither fails nor uses up one of the armed write errors.
  EXPECT_FALSE(dos.read_handle(0, buffer, 1).failed);
  for (int i = 0; i < 2; ++i) {
    const DosResult r = dos.write_handle(1, &byte, 1);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.error, DOS_ERROR_WRITE_FAULT);
  }
  EXPECT_FALSE(dos.write_handle(1, &byte, 1).failed);
  // Only the third write left its byte; the two that failed added nothing to the output.
  EXPECT_EQ(dos.output_text(1), "x");
  EXPECT_EQ(dos.close_handle(1).error, 5);
  EXPECT_FALSE(dos.close_handle(1).failed);
  // Failed calls are logged too: entry 0 is the read, entry 1 the first failed write.
  EXPECT_TRUE(dos.calls()[1].result.failed);
}

// A short write is no error: the call succeeds and returns 2 of the 4 bytes, so a caller must
// compare the count. It applies to one call, and the next takes all four.
TEST_F(SimDos, ShortWriteTakesFewerBytes) {
  dos.short_write_next(2);
  const uint8_t text[] = {'a', 'b', 'c', 'd'};
  const DosResult r = dos.write_handle(1, text, 4);
  EXPECT_FALSE(r.failed);
  EXPECT_EQ(r.value, 2);
  EXPECT_EQ(dos.output_text(1), "ab");
  EXPECT_EQ(dos.write_handle(1, text, 4).value, 4);
}

TEST_F(SimDos, CriticalErrorEntersVector24AndFailsWithItsAnswer) {
  CriticalSeen seen;
  // The handler has to be in vector 24h before the write, because the error enters whatever that
  // vector holds at that moment.
  dos.set_vector(0x24, dos.entry_point(answer_critical, &seen));
  dos.critical_error_next(DOS_WRITE, 0x0A);
  const uint8_t byte = 'x';
  const DosResult r = dos.write_handle(1, &byte, 1);
  EXPECT_TRUE(r.failed);
  EXPECT_EQ(r.error, 150 + 0x0A);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.code, 0x0A);
  EXPECT_EQ(seen.function, DOS_WRITE);
  EXPECT_EQ(dos.output_text(1), "");
}

// Vector 24h is left as the machine set it up, so its default handler answers, and the read fails
// with that answer's error.
TEST_F(SimDos, CriticalErrorWithTheDefaultHandlerFails) {
  dos.critical_error_next(DOS_READ, 0x02);
  uint8_t buffer[1];
  const DosResult r = dos.read_handle(0, buffer, 1);
  EXPECT_TRUE(r.failed);
  EXPECT_EQ(r.error, DOS_ERROR_FAIL_ON_INT24);
}

TEST_F(SimDos, DirectConsoleOutputGoesToScreenWhenStdoutIsTheConsole) {
  // The carriage return and line feed move the cursor to the start of row 1, which is why the
  // exclamation mark is expected there and not after "Hi".
  for (char c : std::string("Hi\r\n!")) dos.direct_console_output(static_cast<uint8_t>(c));
  EXPECT_EQ(dos.console_output(), "Hi\r\n!");
  EXPECT_EQ(row_text(pc, 0).substr(0, 3), "Hi ");
  EXPECT_EQ(row_text(pc, 1).substr(0, 2), "! ");
  // The text reaches the screen without passing through the BIOS teletype service, 0Eh.
  EXPECT_EQ(script.counters().service_calls[0x0E], 0u);

  SimulatedPc other;
  SimulatedDos to_file(other);
  // With stdout sent elsewhere the character is still collected as console output, but the screen
  // cell stays blank.
  to_file.set_stdout_is_console(false);
  to_file.direct_console_output('Z');
  EXPECT_EQ(to_file.console_output(), "Z");
  EXPECT_EQ(other.cell(0, 0).character, ' ');
}

TEST_F(SimDos, TerminateUnwindsWithTheCode) {
  const RunOutcome outcome = run_until_exit([&] { dos.terminate(42); });
  EXPECT_TRUE(outcome.terminated_with(42));
  EXPECT_TRUE(dos.terminated());
  EXPECT_EQ(dos.exit_code(), 42);
  EXPECT_EQ(dos.calls().back().function, DOS_TERMINATE);
  // A body that simply returns must not be reported as an exit.
  EXPECT_FALSE(run_until_exit([] {}).exited);
}

struct CustomExit {
  uint8_t code;
};

TEST_F(SimDos, ExitActionCanBeReplaced) {
  // The replacement throws a type of its own, so the catch below proves that it ran in place of
  // the default action. FAIL is reached only if terminate returns.
  dos.set_exit_action(nullptr, [](void*, uint8_t code) { throw CustomExit{code}; });
  try {
    dos.terminate(7);
    FAIL();
  } catch (const CustomExit& e) {
    EXPECT_EQ(e.code, 7);
  }
}

TEST_F(SimDos, DefaultBreakVectorEndsThroughTerminate) {
  InterruptFrame frame{};
  frame.number = 0x23;
  const RunOutcome outcome = run_until_exit([&] { dos.raise_interrupt(frame); });
  EXPECT_TRUE(outcome.terminated_with(DOS_BREAK_EXIT_CODE));
  // The default 23h handler ends the process through the logged terminate call, not by a way of
  // its own.
  EXPECT_EQ(dos.count_calls(DOS_TERMINATE), 1u);
}

TEST_F(SimDos, BreakDuringAHandleCallRaises23First) {
  int breaks = 0;
  dos.set_vector(0x23, dos.entry_point([](void* c, InterruptFrame&) { ++*static_cast<int*>(c); }, &breaks));
  dos.break_during_next(DOS_WRITE);
  const uint8_t byte = 'x';
  EXPECT_FALSE(dos.write_handle(1, &byte, 1).failed);  // the handler returned: the call goes on
  EXPECT_EQ(breaks, 1);
  dos.write_handle(1, &byte, 1);
  // The armed break was used up by the first write, so the second raises nothing.
  EXPECT_EQ(breaks, 1);

  SimulatedPc machine;
  SimulatedDos plain(machine);
  plain.break_during_next(DOS_READ);
  uint8_t buffer[1];
  EXPECT_TRUE(run_until_exit([&] { plain.read_handle(0, buffer, 1); }).terminated_with(DOS_BREAK_EXIT_CODE));
  // With the default 23h handler the process ends before the read takes place, so the read never
  // gets into the log.
  EXPECT_EQ(plain.count_calls(DOS_READ), 0u);
}

}  // namespace

namespace {

TEST(SimSystem, PlatformReachesOneMachine) {
  MachineConfig config;
  config.columns = 40;
  SimulatedSystem system(config);
  Platform& p = system.platform;
  p.video.set_cursor_position({.column = 2, .row = 1});
  p.dos.direct_console_output('D');
  system.script.type_text("k");
  // cell takes the row first: column 2, row 1 is cell(1, 2). The character was written through DOS
  // at the cursor set through the video interface.
  EXPECT_EQ(system.pc.cell(1, 2).character, 'D');
  EXPECT_EQ(p.video.read_video_mode().columns, 40);
  // The low byte, 6Bh, is the character 'k' and the high byte, 25h, is its scan code.
  EXPECT_EQ(p.keyboard.get_keystroke(), 0x256B);
  EXPECT_EQ(p.dos.get_vector(0x1B), system.pc.vector(0x1B));
}

}  // namespace
