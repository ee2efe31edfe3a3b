#pragma once
// Shared pieces of the fault tests, over the end-to-end helpers of the host's
// tests (e2e_process.h): the program in a pseudo-terminal or between pipes.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <string>
#include <string_view>

#include "e2e_process.h"
#include "expected_screen.h"

// The keys of a typed line: letters in a pattern that shows a lost, doubled
// or reordered key (no control code, so no signal and no editing key).
inline std::string typed_pattern(size_t count) {
  std::string text(count, ' ');
  for (size_t i = 0; i < count; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
  return text;
}

inline std::string screen_dump(const VtScreen& s) {
  std::string text;
  for (int r = 0; r < s.rows; ++r) text += s.row_trimmed(r) + "\n";
  text += "cursor " + std::to_string(s.cursor_row) + "," + std::to_string(s.cursor_column);
  for (const std::string& f : s.faults) text += "\nfault: " + f;
  return text;
}

inline void expect_terminal_restored(const PtyProgram& p) {
  EXPECT_TRUE(same_modes(current_modes(p), p.modes_before)) << "terminal modes changed";
  EXPECT_TRUE(p.screen.autowrap) << "autowrap left off";
  EXPECT_TRUE(p.screen.cursor_visible) << "cursor left hidden";
}

// The program started in a terminal of that size and waiting for its line.
inline bool start_waiting(PtyProgram& p, int columns, int rows, int timeout_ms = E2E_TIMEOUT_MS) {
  return start_in_pty(p, columns, rows) &&
         wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s); }, timeout_ms);
}

// Waits for the child's end, passing on what arrives on `output_fd` (-1 for
// none); a child still running at the deadline is killed.
inline ExitStatus run_to_end(Child& child, int output_fd,
                             const std::function<void(std::string_view)>& on_output,
                             int timeout_ms = E2E_TIMEOUT_MS) {
  const ExitStatus status = wait_exit(child, output_fd, timeout_ms, on_output);
  if (!status.ended) {
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
  }
  close(child.exit_fd);
  return status;
}

// Writes all of `bytes` into the (non-blocking) master as the program takes
// them; false when it would not take them before the deadline.
inline bool type_all(int master, std::string_view bytes, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!bytes.empty()) {
    const ssize_t n = write(master, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{master, POLLOUT, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
  }
  return true;
}

// A blocking write of all of `bytes`.
inline bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}
