#pragma once
// Running the real program for end-to-end tests: in a pseudo-terminal (the
// output parsed by the terminal model) or between pipes. Every wait has a
// deadline; nothing sleeps a fixed time except past the Esc timeout.
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <termios.h>
#include <vector>

#include <gtest/gtest.h>

#include "host_testing/vt_screen.h"

// A directory of its own under /tmp, removed with what it holds however the
// test ends.
struct TempDir {
  std::string path;

  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string file(const std::string& name) const { return path + "/" + name; }
};

// The program under test: $NORMALS_E2E_PROGRAM, which the build gives each
// test as the normals it built; empty when unset or not there.
std::string program_path();

// A test with no program to run fails; it never passes as skipped.
#define REQUIRE_PROGRAM()                                                    \
  ASSERT_FALSE(program_path().empty())                                       \
      << "NORMALS_E2E_PROGRAM names no program; run the tests through ctest"

// How long a test waits for anything before it fails.
inline constexpr int E2E_TIMEOUT_MS = 10000;

struct ExitStatus {
  bool ended = false;  // false: still running at the deadline
  bool exited = false;
  int code = -1;
  int signal = 0;
};

struct StartOptions {
  // The program starts with SIGINT already pending, as a break pressed the
  // moment it starts.
  bool interrupt_pending = false;
  // SIGINT ignored, as a non-interactive shell starts a background job.
  bool interrupt_ignored = false;
  // In a terminal: standard input, or standard output and error, from this
  // descriptor instead.
  int input_fd = -1;
  int output_fd = -1;
  // Standard input opened as /dev/tty, the terminal's other name.
  bool input_from_dev_tty = false;
  // Started with descriptors: a session of its own, whose controlling
  // terminal is standard input's, as a shell's job on that terminal.
  bool controlling_terminal = false;
  // The TERM the program sees; empty: as inherited.
  const char* term = nullptr;
  // More of the environment, each "NAME=value".
  std::vector<std::string> environment;
};

// A child process and a descriptor that tells when it ends.
struct Child {
  pid_t pid = -1;
  int exit_fd = -1;  // a pidfd: readable once the child has ended
  ExitStatus status;
};

// Waits up to `timeout_ms` for the child to end, calling `on_output` for
// what arrives on `output_fd` (-1 for none) meanwhile.
ExitStatus wait_exit(Child& child, int output_fd, int timeout_ms,
                     const std::function<void(std::string_view)>& on_output);

struct PtyProgram {
  Child child;
  int master = -1;
  int slave = -1;  // kept open here, so the modes can be read at any time
  termios modes_before{};
  VtScreen screen{80, 25};
  size_t bytes_received = 0;
  std::string received;

  PtyProgram() = default;
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;
  ~PtyProgram();
};

// Starts the program on a new pseudo-terminal of that size, as the session
// leader with the terminal as its controlling one.
bool start_in_pty(PtyProgram& p, int columns, int rows, StartOptions options = {});

void send_keys(PtyProgram& p, std::string_view bytes);

// Reads what the program sends until `done` holds or the time is up.
bool wait_for(PtyProgram& p, const std::function<bool(const VtScreen&)>& done,
              int timeout_ms = E2E_TIMEOUT_MS);

ExitStatus wait_exit(PtyProgram& p, int timeout_ms = E2E_TIMEOUT_MS);

// A new terminal size, as a window resize: the program gets SIGWINCH.
void resize_pty(PtyProgram& p, int columns, int rows);

termios current_modes(const PtyProgram& p);
bool same_modes(const termios& a, const termios& b);

struct PipeRun {
  ExitStatus status;
  std::string output;
};

// Waits for the child's end, passing on what arrives on `output_fd` (-1 for
// none); a child still running at the deadline is killed.
ExitStatus run_to_end(Child& child, int output_fd,
                      const std::function<void(std::string_view)>& on_output,
                      int timeout_ms = E2E_TIMEOUT_MS);

// Writes all of `bytes`; false when the descriptor stops taking them.
bool write_all(int fd, std::string_view bytes);

// Starts the program with the given standard descriptors (-1: closed).
bool start_with_descriptors(Child& child, int in_fd, int out_fd, int err_fd,
                            StartOptions options = {});

// The program on these descriptors (-1: closed), to its end or the timeout
// (then killed); what arrives on `output_reader` (-1: nothing) is collected.
PipeRun run_on(int in_fd, int out_fd, int err_fd, int output_reader,
               int timeout_ms = E2E_TIMEOUT_MS);

// The program with `input` on a pipe as standard input (closed after it) and
// a pipe as standard output, to its end.
PipeRun run_with_pipes(std::string_view input, int timeout_ms = E2E_TIMEOUT_MS);
