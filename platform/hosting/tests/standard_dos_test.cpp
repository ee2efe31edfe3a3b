// The DOS over standard handles on a host of test doubles: what it asks of
// the native I/O, in what order, and what it makes of the answers.
#include "hosting/standard_dos.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "sim/simulated_pc.h"
#include "sim_testing/screen_text.h"
#include "sim_testing/simulated_exit.h"

namespace {

// Runs StandardDos against a NativeIo built by fake_io, whose callbacks share one FakeNative as
// their context. A test sets the fake's fields, makes DOS calls through dos, then compares the
// results with the bytes and the log the fake collected. The order of entries in that log shows
// the order in which DOS reached the host. Only console text in full screen mode bypasses the fake
// and is read back from the simulated machine's rows.
constexpr uint32_t NO_SUCH_HANDLE = 9;
constexpr uint32_t DISK_FULL = 28;
constexpr uint32_t BROKEN = 32;

// The host's standard handles as the test sets them, and a log of the calls
// that reach it, in order.
struct FakeNative {
  bool open[3] = {true, true, true};
  bool console[3] = {false, false, false};
  std::string input = "typed";
  uint32_t read_error = 0;
  uint32_t write_error = 0;
  size_t write_taken = 0;  // with write_error: the bytes that went before it
  bool full_screen = false;
  bool echoes_break = false;
  std::string written[3];
  std::string transcript;
  std::string log;
};

FakeNative& of(void* context) { return *static_cast<FakeNative*>(context); }

// The lambdas capture nothing, so their state arrives through the context pointer; the fake must
// outlive the NativeIo returned here.
NativeIo fake_io(FakeNative& fake) {
  NativeIo io;
  io.context = &fake;
  io.is_open = [](void* c, uint16_t h) { return of(c).open[h]; };
  io.is_console = [](void* c, uint16_t h) { return of(c).console[h]; };
  io.read = [](void* c, uint16_t h, uint8_t* buffer, uint16_t count) {
    FakeNative& f = of(c);
    f.log += "read" + std::to_string(h) + ";";
    // Returns before touching input, so a failed read consumes nothing.
    if (f.read_error != 0) return NativeTransfer{0, f.read_error};
    // A read takes at most count bytes and leaves the rest: 3 of "typed" gives "typ" and keeps
    // "ed". Once input is empty, it returns 0 bytes without an error.
    const size_t n = std::min<size_t>(count, f.input.size());
    std::copy_n(f.input.begin(), n, buffer);
    f.input.erase(0, n);
    return NativeTransfer{n, 0};
  };
  io.write_all = [](void* c, uint16_t h, const uint8_t* buffer, uint16_t count) {
    FakeNative& f = of(c);
    f.log += "write" + std::to_string(h) + ";";
    // A failing write still stores the bytes that went before the error, capped at count, and
    // reports both the number and the error.
    const size_t n = f.write_error != 0 ? std::min<size_t>(f.write_taken, count) : count;
    f.written[h].append(reinterpret_cast<const char*>(buffer), n);
    return NativeTransfer{n, f.write_error};
  };
  io.dos_error = [](uint32_t error, HandleCall call) {
    if (error == NO_SUCH_HANDLE) return DosErrorMapping{DOS_ERROR_INVALID_HANDLE, false};
    // The true here turns the failure into a success with a short count, and only for writes; the
    // same error on a read falls through to a read fault.
    if (error == DISK_FULL && call == HandleCall::WRITE) return DosErrorMapping{0, true};
    return DosErrorMapping{
        call == HandleCall::READ ? DOS_ERROR_READ_FAULT : DOS_ERROR_WRITE_FAULT, false};
  };
  io.full_screen = [](void* c) { return of(c).full_screen; };
  io.echoes_break = [](void* c) { return of(c).echoes_break; };
  io.transcript_append = [](void* c, const uint8_t* bytes, uint16_t count) {
    of(c).transcript.append(reinterpret_cast<const char*>(bytes), count);
    of(c).log += "append;";
  };
  io.transcript_flush = [](void* c) { of(c).log += "flush;"; };
  io.end = [](void* c, uint8_t code) {
    of(c).log += "end" + std::to_string(code) + ";";
    // Throwing keeps control from returning to DOS after the end of the program; the log entry has
    // to be made first.
    throw SimulatedExit{code, ExitKind::TERMINATED};
  };
  io.stack_left = [](void*, const void*) { return size_t{1234}; };
  return io;
}

struct StandardDosTest : ::testing::Test {
  // Members are constructed in this order: standard takes pc and the fake's address, and dos
  // refers into standard.
  SimulatedPc pc;
  FakeNative fake;
  StandardDos standard{pc, fake_io(fake)};
  PcDos& dos = standard.dos;
};

void count_interrupt(void* context, InterruptFrame&) { ++*static_cast<int*>(context); }

TEST_F(StandardDosTest, DeviceInformationOfEachKindOfHandle) {
  fake.console[0] = true;
  fake.console[2] = true;
  fake.open[1] = false;
  EXPECT_EQ(dos.get_device_information(0).value, CONSOLE_INPUT_INFO);
  EXPECT_EQ(dos.get_device_information(1).error, DOS_ERROR_INVALID_HANDLE) << "closed";
  EXPECT_EQ(dos.get_device_information(2).value, CONSOLE_OUTPUT_INFO);
  fake.console[2] = false;
  EXPECT_EQ(dos.get_device_information(2).value, DISK_FILE_INFO);
  // The fake's arrays have three elements, so DOS has to refuse these handles itself, without
  // asking is_open.
  for (uint16_t handle : {uint16_t{3}, uint16_t{4}, uint16_t{5}}) {
    EXPECT_EQ(dos.get_device_information(handle).error, DOS_ERROR_INVALID_HANDLE) << handle;
  }
  EXPECT_EQ(fake.log, "") << "no read or write for device information";
}

// The console device is the screen only where the screen is drawn; there,
// nothing raw goes to the handle. Elsewhere the transcript's rows go first.
TEST_F(StandardDosTest, WritesGoToTheConsoleDeviceOrTheHandle) {
  const uint8_t text[] = {'H', 'i'};
  fake.full_screen = true;
  fake.console[1] = true;
  EXPECT_EQ(dos.write_handle(1, text, 2).value, 2);
  EXPECT_EQ(row_text(pc, 0).substr(0, 3), "Hi ");
  EXPECT_EQ(dos.write_handle(2, text, 2).value, 2) << "a file beside the screen";
  EXPECT_EQ(fake.written[2], "Hi");
  fake.full_screen = false;
  EXPECT_EQ(dos.write_handle(1, text, 2).value, 2);
  EXPECT_EQ(fake.written[1], "Hi");
  // The first write to handle 1 left no entry because it went to the screen. Handle 2 was written
  // without a flush in full screen mode, while the later write to handle 1 flushed the transcript
  // first.
  EXPECT_EQ(fake.log, "write2;flush;write1;");
  // Comes after the log check, since it adds an append entry of its own.
  dos.direct_console_output('!');
  EXPECT_EQ(fake.transcript, "!");
}

TEST_F(StandardDosTest, HostFailuresBecomeDosErrors) {
  const uint8_t text[] = {'a', 'b', 'c'};
  uint8_t buffer[8] = {};
  struct Case {
    uint32_t error;
    size_t taken;
    DosResult result;
  };
  const Case writes[] = {
      {BROKEN, 0, dos_failed(DOS_ERROR_WRITE_FAULT)},
      {NO_SUCH_HANDLE, 0, dos_failed(DOS_ERROR_INVALID_HANDLE)},
      {DISK_FULL, 1, DosResult{1}},  // a full disk is a short count, no error
  };
  for (const Case& c : writes) {
    fake.write_error = c.error;
    fake.write_taken = c.taken;
    const DosResult r = dos.write_handle(1, text, 3);
    EXPECT_EQ(r.failed, c.result.failed) << c.error;
    EXPECT_EQ(r.error, c.result.error) << c.error;
    EXPECT_EQ(r.value, c.result.value) << c.error;
  }
  EXPECT_EQ(dos.read_handle(0, buffer, 3).value, 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 3), "typ");
  fake.read_error = BROKEN;
  EXPECT_EQ(dos.read_handle(0, buffer, 3).error, DOS_ERROR_READ_FAULT);
  // read_error is still set, so a read that reached the host would give a read fault; the invalid
  // handle error shows that DOS refused it earlier.
  EXPECT_EQ(dos.read_handle(3, buffer, 3).error, DOS_ERROR_INVALID_HANDLE);
  EXPECT_EQ(dos.write_handle(4, text, 3).error, DOS_ERROR_INVALID_HANDLE);
  // Handle 4 closes without error although the write to it was just refused; 5 is refused here
  // too.
  EXPECT_FALSE(dos.close_handle(4).failed) << "the standard handles stay open";
  EXPECT_EQ(dos.close_handle(5).error, DOS_ERROR_INVALID_HANDLE);
}

// A break DOS noted is taken at the next handle call: ^C on the console
// device (only its line end where the terminal echoed ^C itself), then 23h.
TEST_F(StandardDosTest, BreakAtAHandleCallEchoesAndRaises23h) {
  struct Case {
    bool full_screen;
    bool echoes_break;
    const char* transcript;
    const char* screen;
  };
  const Case cases[] = {
      {false, false, "^C\r\n", ""},
      {false, true, "\r\n", ""},
      {true, false, "", "^C"},
  };
  for (const Case& c : cases) {
    // A new machine and host for each case keep the pending break, the vector and the transcript
    // from carrying over.
    SimulatedPc machine;
    FakeNative native;
    native.full_screen = c.full_screen;
    native.echoes_break = c.echoes_break;
    StandardDos d(machine, fake_io(native));
    int raised = 0;
    machine.set_vector(0x23, machine.entry_point(&count_interrupt, &raised));
    machine.raise_break_interrupt();
    // The break is already pending, yet the character goes out first, so A stands before the ^C in
    // the expected text.
    d.dos.direct_console_output('A');
    EXPECT_EQ(raised, 0) << "06h makes no check";
    d.dos.close_handle(0);
    // The first close takes the break; the second shows that it was cleared, as the count stays at
    // 1.
    d.dos.close_handle(0);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(native.transcript, c.full_screen ? "" : std::string("A") + c.transcript);
    if (c.full_screen) {
      EXPECT_EQ(row_text(machine, 0).substr(0, 3), "A^C");
    }
  }
}

TEST_F(StandardDosTest, TerminateAndStackGoToTheHost) {
  EXPECT_EQ(dos.stack_left(&fake), 1234u);
  // The fake's end throws SimulatedExit with code 7, which run_until_exit turns into the outcome
  // checked below.
  const RunOutcome outcome = run_until_exit([&] { dos.terminate(7); });
  EXPECT_TRUE(outcome.terminated_with(7));
  EXPECT_EQ(fake.log, "end7;");
}

}  // namespace
