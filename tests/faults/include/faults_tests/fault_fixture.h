#pragma once
// Shared pieces of the fault tests, over the end-to-end helpers
// (tests/support/e2e): the program in a pseudo-terminal or between pipes.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <string>
#include <string_view>

#include "e2e_process/e2e_process.h"
#include "e2e_process/expected_screen.h"
#include "e2e_process/terminal_checks.h"

// The keys of a typed line: letters in a pattern that shows a lost, doubled
// or reordered key (no control code, so no signal and no editing key).
inline std::string typed_pattern(size_t count) {
  std::string text(count, ' ');
  for (size_t i = 0; i < count; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
  return text;
}

// The program started in a terminal of that size and waiting for its line.
inline bool start_waiting(PtyProgram& p, int columns, int rows, int timeout_ms = E2E_TIMEOUT_MS) {
  return start_in_pty(p, columns, rows) &&
         wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s); }, timeout_ms);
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

