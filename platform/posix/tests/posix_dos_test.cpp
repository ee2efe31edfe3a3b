#include "posix/posix_dos.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include "posix/dos_error_map.h"
#include "posix_tests/posix_fixture.h"
#include "sim_testing/screen_text.h"

namespace {

struct Raised {
  int count = 0;
};

void count_interrupt(void* context, InterruptFrame&) { ++static_cast<Raised*>(context)->count; }
// A second handler: registering the same one again would move its context.
void count_hook(void* context, InterruptFrame&) { ++static_cast<Raised*>(context)->count; }

TEST(PosixDos, HandlesThreeAndFourAreClosed) {
  HostFixture f;
  uint8_t buffer[4] = {};
  for (uint16_t handle : {uint16_t{3}, uint16_t{4}}) {
    EXPECT_EQ(f.dos->read_handle(handle, buffer, 4).error, DOS_ERROR_INVALID_HANDLE);
    EXPECT_EQ(f.dos->write_handle(handle, buffer, 4).error, DOS_ERROR_INVALID_HANDLE);
    EXPECT_EQ(f.dos->get_device_information(handle).error, DOS_ERROR_INVALID_HANDLE);
    EXPECT_FALSE(f.dos->close_handle(handle).failed);
  }
  EXPECT_EQ(f.dos->close_handle(7).error, DOS_ERROR_INVALID_HANDLE);
  EXPECT_EQ(f.dos->write_handle(9, buffer, 4).error, DOS_ERROR_INVALID_HANDLE);
}

// The top of memory is the word in the prefix, as every DOS over the PC
// reads it: the configured one at start, and what the prefix holds after.
TEST(PosixDos, TopOfMemoryIsThePrefixWord) {
  MachineConfig config;
  config.psp_segment = 0x2000;
  config.memory_top = 0x9FC0;
  HostFixture f(config);
  EXPECT_EQ(f.dos->psp_segment(), 0x2000);
  EXPECT_EQ(f.dos->memory_top(), 0x9FC0);
  f.pc.view().set_word(0x2000, PSP_MEMORY_TOP, 0x8000);
  EXPECT_EQ(f.dos->memory_top(), 0x8000);
}

TEST(PosixDos, DeviceBitIsSetForATerminalOnly) {
  HostFixture f;
  EXPECT_FALSE(f.dos->get_device_information(1).value & 0x80) << "a pipe";
  int master = -1;
  int slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  f.host.error_fd = slave;
  const DosResult info = f.dos->get_device_information(2);
  EXPECT_FALSE(info.failed);
  EXPECT_TRUE(info.value & 0x80);
  close(master);
  close(slave);
}

TEST(PosixDos, ReadsAndWritesTheDescriptors) {
  HostFixture f;
  f.type("hello");
  uint8_t buffer[16] = {};
  const DosResult read = f.dos->read_handle(0, buffer, sizeof buffer);
  EXPECT_EQ(read.value, 5);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 5), "hello");
  const uint8_t text[] = {'o', 'k'};
  EXPECT_EQ(f.dos->write_handle(1, text, 2).value, 2);
  EXPECT_EQ(f.output(), "ok");
  f.end_input();
  EXPECT_EQ(f.dos->read_handle(0, buffer, sizeof buffer).value, 0) << "end of input";
}

// Each way a descriptor can fail, as the DOS code the handle driver passes on.
TEST(PosixDos, HostFailuresBecomeDosErrors) {
  signal(SIGPIPE, SIG_IGN);
  const uint8_t text[] = {'x', 'y', 'z'};
  uint8_t buffer[4];
  {
    HostFixture f;
    close(f.output_reader);
    f.output_reader = -1;
    const DosResult r = f.dos->write_handle(1, text, 3);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.error, DOS_ERROR_WRITE_FAULT) << "closed pipe";
  }
  {
    HostFixture f;
    const int full = open("/dev/full", O_WRONLY);
    f.host.error_fd = full;
    const DosResult r = f.dos->write_handle(2, text, 3);
    EXPECT_FALSE(r.failed) << "a full disk is a short write";
    EXPECT_EQ(r.value, 0);
    close(full);
  }
  {
    HostFixture f;
    f.host.input_fd = 1000;  // not open
    EXPECT_EQ(f.dos->read_handle(0, buffer, 4).error, DOS_ERROR_INVALID_HANDLE);
  }
}

// Until a program takes the break key, DOS watches it: the next handle call
// echoes ^C and raises 23h. Direct console output makes no check.
TEST(PosixDos, BreakBeforeTheProgramHooksItRaises23h) {
  HostFixture f;
  Raised raised;
  f.pc.set_vector(0x23, f.pc.entry_point(&count_interrupt, &raised));
  f.pc.raise_break_interrupt();
  EXPECT_TRUE(f.dos->break_pending());
  f.dos->direct_console_output('A');
  EXPECT_EQ(raised.count, 0);
  f.dos->get_device_information(1);
  EXPECT_EQ(raised.count, 1);
  f.dos->get_device_information(1);
  EXPECT_EQ(raised.count, 1) << "one break, one interrupt";
  EXPECT_TRUE(f.finish());
  EXPECT_EQ(f.output(), "A^C\n");
}

TEST(PosixDos, BreakAfterTheProgramHooksItIsTheProgramsAlone) {
  HostFixture f;
  Raised raised;
  Raised hook;
  f.pc.set_vector(0x23, f.pc.entry_point(&count_interrupt, &raised));
  const FarPtr dos_hook = f.dos->get_vector(0x1B);
  f.dos->set_vector(0x1B, f.dos->entry_point(&count_hook, &hook));
  f.pc.raise_break_interrupt();
  f.dos->get_device_information(1);
  EXPECT_EQ(hook.count, 1);
  EXPECT_EQ(raised.count, 0);
  // Restored at the end, DOS's hook watches again.
  f.dos->set_vector(0x1B, dos_hook);
  f.pc.raise_break_interrupt();
  f.dos->get_device_information(1);
  EXPECT_EQ(raised.count, 1);
}

TEST(PosixDos, BreakPendingWhenTheProgramTakesTheKeyGoesToItsHook) {
  // Pressed after DOS's last check but before the program's hook is in:
  // the hook gets it at once, and DOS raises no 23h of its own.
  HostFixture f;
  Raised raised;
  Raised hook;
  f.pc.set_vector(0x23, f.pc.entry_point(&count_interrupt, &raised));
  f.pc.raise_break_interrupt();
  f.dos->set_vector(0x1B, f.dos->entry_point(&count_hook, &hook));
  EXPECT_EQ(hook.count, 1);
  EXPECT_FALSE(f.dos->break_pending());
  f.dos->get_device_information(1);
  EXPECT_EQ(raised.count, 0);
}

TEST(PosixDos, ConsoleOutputOnTheTerminalGoesOnTheScreen) {
  HostFixture f;
  f.host.full_screen = true;
  for (char c : std::string("Hi\r\n")) f.dos->direct_console_output(uint8_t(c));
  EXPECT_EQ(row_text(f.pc, 0).substr(0, 3), "Hi ");
  EXPECT_EQ(f.pc.cursor().row, 1);
  EXPECT_EQ(f.output(), "") << "nothing raw on the terminal";
}

TEST(PosixDos, TerminateEndsWithTheCode) {
  EXPECT_EXIT(
      {
        HostFixture f;
        f.dos->terminate(7);
      },
      testing::ExitedWithCode(7), "");
}

TEST(PosixDos, UnwritableScreenNeverEndsWithZero) {
  for (uint8_t code : {uint8_t{0}, uint8_t{255}}) {
    EXPECT_EXIT(
        {
          HostFixture f;
          const int full = open("/dev/full", O_WRONLY);
          f.host.transcript.sink = descriptor_sink(full);
          f.direct_write("text\r\n");
          f.dos->terminate(code);
        },
        testing::ExitedWithCode(code == 0 ? 101 : code), "");
  }
}

}  // namespace
