// The order of a host's ending, over steps that only record.
#include "hosting/host_ending.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Serves as the steps' context: the first three fields are what a case sets for the steps to
// answer with, the last two what the steps leave behind.
struct Recorded {
  bool screen_written = true;
  const char* screen_failure = nullptr;  // what the host would say
  uint32_t read_error = 0;
  std::string steps;
  // No uint8_t code can equal -1, so it shows that exit_process was not reached.
  int exit_code = -1;
};

struct Exited {};

Recorded& of(void* context) { return *static_cast<Recorded*>(context); }

// The result keeps a pointer to `r`, which must outlive the host_end call.
HostEnding recording(Recorded& r) {
  HostEnding s;
  s.context = &r;
  s.stop_events = [](void* c) { of(c).steps += "stop;"; };
  s.finish_screen = [](void* c) {
    of(c).steps += "finish;";
    return of(c).screen_written;
  };
  s.restore_modes = [](void* c) { of(c).steps += "modes;"; };
  s.leave_unread_input = [](void* c) { of(c).steps += "unread;"; };
  // The error is set even when the text returned is null; 28 shows up in the steps as
  // "screen:28;".
  s.screen_failure = [](void* c, uint32_t* error) {
    *error = 28;
    return of(c).screen_failure;
  };
  s.read_error = [](void* c) { return of(c).read_error; };
  s.say_failure = [](void* c, const char* what, uint32_t error) {
    of(c).steps += std::string(what) + ":" + std::to_string(error) + ";";
  };
  s.exit_process = [](void* c, uint8_t code) {
    of(c).exit_code = code;
    // Leaves host_end as a real exit would, without ending the test program.
    throw Exited{};
  };
  return s;
}

TEST(HostEnding, StepsInOrderAndTheExitCode) {
  struct Case {
    const char* name;
    bool written;
    const char* failure;
    uint32_t read_error;
    uint8_t code;
    const char* steps;
    int exit_code;
  };
  // The first case has a failure text but expects no message, since its screen was written. With a
  // null text nothing is said, yet code 0 still becomes 101.
  const Case cases[] = {
      {"written", true, "screen", 0, 0, "stop;finish;modes;unread;", 0},
      {"failed screen", false, "screen", 0, 0, "stop;finish;modes;unread;screen:28;", 101},
      {"failed screen, a code of its own", false, "screen", 0, 255,
       "stop;finish;modes;unread;screen:28;", 255},
      {"failed screen where standard error is", false, nullptr, 0, 0,
       "stop;finish;modes;unread;", 101},
      {"failed read", true, "screen", 5, 100,
       "stop;finish;modes;unread;cannot read standard input:5;", 100},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so steps do not run on from the last.
    Recorded r;
    r.screen_written = c.written;
    r.screen_failure = c.failure;
    r.read_error = c.read_error;
    EXPECT_THROW(host_end(recording(r), c.code), Exited) << c.name;
    EXPECT_EQ(r.steps, c.steps) << c.name;
    EXPECT_EQ(r.exit_code, c.exit_code) << c.name;
  }
}

TEST(HostEnding, ExitCodeIsNeverZeroAfterAFailedScreen) {
  EXPECT_EQ(host_exit_code(0, false), 101);
  EXPECT_EQ(host_exit_code(255, false), 255);
  EXPECT_EQ(host_exit_code(0, true), 0);
}

}  // namespace
