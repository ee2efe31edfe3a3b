/*
 * Runs a program on a new pseudo-terminal of the given size, types the keys once it has entered
 * raw mode, and gathers its output until the terminal closes or the deadline passes. The child is
 * then reaped for its exit status and page faults, and ok is set only when no step failed.
 */
#include "bench_support/terminal_run.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>

extern char** environ;

namespace {

constexpr auto DEADLINE = std::chrono::seconds(10);
constexpr int POLL_MS = 20;

// Raw mode is the program's sign that it reads keys one by one; typed before
// it, Enter would be cooked into a line feed by the terminal.
bool in_raw_mode(int master) {
  // The master side reports the mode the program set on its own side; ICANON cleared means no line
  // editing.
  termios mode{};
  return tcgetattr(master, &mode) == 0 && (mode.c_lflag & ICANON) == 0;
}

}  // namespace

TerminalRun run_in_terminal(const char* path, uint16_t columns, uint16_t rows,
                            const std::string& keys) {
  TerminalRun run;
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    run.error = "no pseudo-terminal";
    if (master >= 0) close(master);
    return run;
  }
  // Set before the spawn, so the program finds the right size from its first query.
  const winsize size{rows, columns, 0, 0};
  ioctl(master, TIOCSWINSZ, &size);
  // Copied, because ptsname returns storage that a later call may overwrite.
  const std::string slave = ptsname(master);

  // A session of its own, so the terminal becomes its controlling terminal.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Opened by the child without O_NOCTTY, which lets the new session take it as controlling
  // terminal; the other two streams are duplicates of it.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, slave.c_str(), O_RDWR, 0);
  posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDERR_FILENO);
  char* argv[] = {const_cast<char*>(path), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path, &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    run.error = "cannot start the program";
    close(master);
    return run;
  }

  const auto deadline = std::chrono::steady_clock::now() + DEADLINE;
  bool typed = false;
  char chunk[4096];
  for (;;) {
    if (!typed && in_raw_mode(master)) {
      typed = write(master, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
    }
    pollfd ready{master, POLLIN, 0};
    // The short timeout brings the loop back to the raw mode test even while the program prints
    // nothing.
    if (poll(&ready, 1, POLL_MS) > 0) {
      const ssize_t n = read(master, chunk, sizeof chunk);
      if (n > 0) {
        run.output.append(chunk, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      break;  // EIO: the program and all it started have closed the terminal
    }
    if (std::chrono::steady_clock::now() > deadline) {
      run.error = "no exit within the deadline";
      kill(pid, SIGKILL);
      break;
    }
  }
  int status = 0;
  rusage usage{};
  // Also needed after SIGKILL, or the child would stay a zombie; it yields the resource usage too.
  wait4(pid, &status, 0, &usage);
  run.page_faults = usage.ru_minflt + usage.ru_majflt;
  close(master);
  // An earlier error stands, so a killed program is reported as late, not as a bad exit code.
  if (run.error.empty()) {
    if (!typed) run.error = "never reached raw mode";
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) run.error = "exit code not 0";
    else run.ok = true;
  }
  return run;
}
