/*
 * Runs a child program on a new pseudo-terminal or on given descriptors, and gathers its output
 * and how it ended. Both start functions fork, arrange descriptors 0 to 2 in the child and finish
 * there with prepare_child and exec_program, while the parent opens a pidfd. Waiting polls that
 * pidfd together with the output descriptor and records the result in Child::status, which later
 * waits and the PtyProgram destructor rely on. Output from a pseudo-terminal also feeds a screen
 * model, so wait_for can test what is shown rather than raw bytes.
 */
#include "e2e_process/e2e_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as "wait forever". Part of a millisecond is
// cut off, so 0.9 ms left gives 0.
int remaining_ms(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() < 0 ? 0 : int(left.count());
}

// In the child, just before exec.
void prepare_child(const StartOptions& options) {
  // Nothing of the test's own: an inherited write end of the input pipe
  // would keep the program's input from ever ending.
  close_range(3, ~0u, 0);
  // No core files from the signal tests.
  rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
  // A blocked mask and ignored signals both survive exec, so whatever the test runner had set
  // would otherwise reach the program.
  sigset_t set;
  sigemptyset(&set);
  sigprocmask(SIG_SETMASK, &set, nullptr);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGPIPE}) signal(sig, SIG_DFL);
  if (options.interrupt_ignored) signal(SIGINT, SIG_IGN);
  if (options.term != nullptr) setenv("TERM", options.term, 1);
  for (const std::string& entry : options.environment) {
    const size_t equals = entry.find('=');
    // Split at the first '=', so "A=b=c" sets A to "b=c". The final 1 replaces an inherited value.
    setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
  }
  // This has to follow the mask reset above: SIGINT must be blocked before it is raised, or it
  // would end the child here instead of waiting for the program to unblock it.
  if (options.interrupt_pending) {
    sigaddset(&set, SIGINT);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    raise(SIGINT);  // held, and still pending across exec
  }
}

// When exec fails, as it does for an empty path, the child ends with code 127. _exit keeps it from
// running the test process's exit handlers or flushing its copied stdio buffers.
[[noreturn]] void exec_program() {
  const std::string path = program_path();
  execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

// A child that has already ended can still be opened here, since its pid stays taken until waitpid
// reaps it.
bool open_exit_fd(Child& child) {
  child.exit_fd = int(syscall(SYS_pidfd_open, child.pid, 0));
  return child.exit_fd >= 0;
}

// An exit with code 3 gives exited, code 3, signal 0; a death by SIGKILL gives code -1, signal 9.
ExitStatus decode(int status) {
  ExitStatus s;
  s.ended = true;
  s.exited = WIFEXITED(status);
  s.code = s.exited ? WEXITSTATUS(status) : -1;
  s.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return s;
}

}  // namespace

TempDir::TempDir() {
  // mkdtemp replaces the X's in place, so this must be a writable array. On failure path stays
  // empty, which the destructor checks.
  char pattern[] = "/tmp/normals-e2e-XXXXXX";
  if (mkdtemp(pattern) != nullptr) path = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

std::string program_path() {
  const char* from_environment = std::getenv("NORMALS_E2E_PROGRAM");
  if (from_environment == nullptr) return {};
  const std::string path = from_environment;
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? path : std::string();
}

ExitStatus wait_exit(Child& child, int output_fd, int timeout_ms,
                     const std::function<void(std::string_view)>& on_output) {
  // The child can be reaped only once, so a repeated call returns the stored status.
  if (child.status.ended) return child.status;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  bool output_open = output_fd >= 0;
  for (;;) {
    pollfd fds[2] = {{child.exit_fd, POLLIN, 0}, {output_fd, POLLIN, 0}};
    // Once the output has ended, its descriptor is left out: it would keep reporting a hangup and
    // make poll return at once each time.
    const int ready = poll(fds, output_open ? 2 : 1, remaining_ms(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (output_open && fds[1].revents != 0) {
      char buffer[65536];
      const ssize_t n = read(output_fd, buffer, sizeof buffer);
      if (n > 0) on_output(std::string_view(buffer, size_t(n)));
      else if (n == 0 || (errno != EAGAIN && errno != EINTR)) output_open = false;
      // Output is taken before the exit is looked at, so the child's end is handled only in a pass
      // where poll reported no output.
      continue;
    }
    if (fds[0].revents != 0) {
      int status = 0;
      if (waitpid(child.pid, &status, 0) == child.pid) child.status = decode(status);
      // What the program wrote just before it ended; the write end may
      // still be open here, so only what is there.
      pollfd pending{output_fd, POLLIN, 0};
      while (output_open && poll(&pending, 1, 0) > 0) {
        char buffer[65536];
        const ssize_t n = read(output_fd, buffer, sizeof buffer);
        if (n <= 0) break;
        on_output(std::string_view(buffer, size_t(n)));
      }
      return child.status;
    }
    // At the deadline the status still has ended false and the child is left running; killing it
    // is up to the caller.
    if (remaining_ms(deadline) == 0) return child.status;
  }
}

PtyProgram::~PtyProgram() {
  // The pid must be positive, because kill with -1 signals every process it may. After a recorded
  // end the pid has been reaped and may belong to another process.
  if (child.pid > 0 && !child.status.ended) {
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
  }
  for (int fd : {master, slave, child.exit_fd}) {
    if (fd >= 0) close(fd);
  }
}

bool start_in_pty(PtyProgram& p, int columns, int rows, StartOptions options) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  if (openpty(&p.master, &p.slave, nullptr, nullptr, &size) != 0) return false;
  // Read before the fork, so the program cannot have changed the modes yet.
  tcgetattr(p.slave, &p.modes_before);
  p.screen = VtScreen(columns, rows);
  p.child.pid = fork();
  if (p.child.pid == 0) {
    close(p.master);
    // TIOCSCTTY needs a session leader without a controlling terminal, so setsid comes first.
    // Opening /dev/tty below works only after both.
    setsid();
    ioctl(p.slave, TIOCSCTTY, 0);
    for (int fd = 0; fd <= 2; ++fd) dup2(p.slave, fd);
    if (options.input_fd >= 0) dup2(options.input_fd, 0);
    if (options.input_from_dev_tty) {
      const int tty = open("/dev/tty", O_RDWR);
      dup2(tty, 0);
      close(tty);
    }
    if (options.output_fd >= 0) {
      dup2(options.output_fd, 1);
      dup2(options.output_fd, 2);
    }
    if (p.slave > 2) close(p.slave);
    // Last, because it closes everything from descriptor 3 up, including the ones the options
    // name.
    prepare_child(options);
    exec_program();
  }
  fcntl(p.master, F_SETFL, O_NONBLOCK);
  return p.child.pid > 0 && open_exit_fd(p.child);
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

void send_keys(PtyProgram& p, std::string_view bytes) { write_all(p.master, bytes); }

namespace {

void take_output(PtyProgram& p, std::string_view bytes) {
  p.bytes_received += bytes.size();
  p.received.append(bytes);
  p.screen.feed(bytes);
}

}  // namespace

bool wait_for(PtyProgram& p, const std::function<bool(const VtScreen&)>& done, int timeout_ms) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // Tested before any read, so a condition that already holds returns at once, and again after
    // each chunk. A state that appears and vanishes within one chunk is not seen.
    if (done(p.screen)) return true;
    pollfd fd{p.master, POLLIN, 0};
    const int ready = poll(&fd, 1, remaining_ms(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return done(p.screen);
    char buffer[65536];
    const ssize_t n = read(p.master, buffer, sizeof buffer);
    if (n > 0) take_output(p, std::string_view(buffer, size_t(n)));
  }
}

ExitStatus wait_exit(PtyProgram& p, int timeout_ms) {
  const ExitStatus status = wait_exit(p.child, p.master, timeout_ms,
                                      [&](std::string_view bytes) { take_output(p, bytes); });
  // All the program sent is in: nothing may be left half-sent.
  if (status.ended) p.screen.finish();
  return status;
}

void resize_pty(PtyProgram& p, int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  // The kernel signals the terminal's foreground process group when the size changes; the model is
  // then resized to match.
  ioctl(p.master, TIOCSWINSZ, &size);
  p.screen.resize(columns, rows);
}

termios current_modes(const PtyProgram& p) {
  termios t{};
  tcgetattr(p.slave, &t);
  return t;
}

bool same_modes(const termios& a, const termios& b) {
  // Compared field by field, as a memcmp of the whole struct would include padding. Line speeds
  // are not compared.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

bool start_with_descriptors(Child& child, int in_fd, int out_fd, int err_fd,
                            StartOptions options) {
  child.pid = fork();
  if (child.pid == 0) {
    const int wanted[3] = {in_fd, out_fd, err_fd};
    // Out of the way first, so that dup2 never overwrites one still needed.
    int moved[3];
    // With in_fd 1 and out_fd 0, a direct dup2(1, 0) would destroy descriptor 0 before it was
    // copied to 1. Copies numbered 10 or higher cannot collide with 0 to 2.
    for (int i = 0; i < 3; ++i) moved[i] = wanted[i] >= 0 ? fcntl(wanted[i], F_DUPFD, 10) : -1;
    for (int i = 0; i < 3; ++i) {
      if (moved[i] >= 0) dup2(moved[i], i);
      else close(i);
    }
    for (int i = 0; i < 3; ++i) {
      if (moved[i] >= 0) close(moved[i]);
    }
    if (options.controlling_terminal) {
      setsid();
      // Acts on descriptor 0, so standard input must already be in place.
      ioctl(0, TIOCSCTTY, 0);
    }
    prepare_child(options);
    exec_program();
  }
  return child.pid > 0 && open_exit_fd(child);
}

PipeRun run_on(int in_fd, int out_fd, int err_fd, int output_reader, int timeout_ms) {
  PipeRun run;
  Child child;
  if (!start_with_descriptors(child, in_fd, out_fd, err_fd)) return run;
  run.status = run_to_end(child, output_reader,
                          [&](std::string_view bytes) { run.output.append(bytes); }, timeout_ms);
  return run;
}

ExitStatus run_to_end(Child& child, int output_fd,
                      const std::function<void(std::string_view)>& on_output, int timeout_ms) {
  const ExitStatus status = wait_exit(child, output_fd, timeout_ms, on_output);
  // The returned status keeps ended false after the kill, which is how a caller tells a timeout
  // from a real end.
  if (!status.ended) {
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
  }
  close(child.exit_fd);
  return status;
}

PipeRun run_with_pipes(std::string_view input, int timeout_ms) {
  int in[2];
  int out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return {};
  // The input is small: the pipe takes it whole, before the program starts.
  const bool written = input.empty() || write(in[1], input.data(), input.size()) > 0;
  // While the parent held this end open, the program's input would never end.
  close(in[1]);
  // The parent still holds out[1], so the reader sees no end of file; the run finishes through the
  // child's pidfd instead.
  PipeRun run = run_on(in[0], out[1], out[1], out[0], timeout_ms);
  close(in[0]);
  close(out[0]);
  close(out[1]);
  if (!written) run.output = "(the input could not be written)";
  return run;
}
