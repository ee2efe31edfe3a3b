// The conformance table's rows on the Linux host: in a pseudo-terminal, the
// final screen; between pipes, the transcript.
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <vector>

#include "conformance_table/conformance_table.h"
#include "e2e_process/e2e_process.h"
#include "e2e_process/expected_screen.h"
#include "e2e_process/terminal_checks.h"

namespace {

// Well past the host's Esc timeout (25 ms), also on a busy machine.
constexpr int PAST_ESC_TIMEOUT_MS = 250;

TEST(ConformanceTable, IsRead) {
  const ConformanceTable& table = conformance_table();
  EXPECT_EQ(table.error, "");
  EXPECT_FALSE(table.rows.empty());
}

// Until the program has read every byte sent; false at the deadline.
bool input_taken(const PtyProgram& p) {
  for (int waited = 0; waited < E2E_TIMEOUT_MS; waited += 5) {
    int queued = 0;
    if (ioctl(p.slave, FIONREAD, &queued) != 0 || queued == 0) return true;
    poll(nullptr, 0, 5);
  }
  return false;
}

// A burst ending in a lone Esc is the Esc key only once the timeout has
// passed with nothing after it: taken, then well past the timeout.
void send_burst(PtyProgram& p, const std::string& burst) {
  send_keys(p, burst);
  if (!burst.empty() && burst.back() == '\x1b') {
    EXPECT_TRUE(input_taken(p)) << "the Esc was never read";
    poll(nullptr, 0, PAST_ESC_TIMEOUT_MS);
  }
}

void send_bursts(PtyProgram& p, const std::vector<std::string>& bursts) {
  for (const std::string& burst : bursts) send_burst(p, burst);
}

class TerminalRow : public testing::TestWithParam<ConformanceRow> {};

TEST_P(TerminalRow, LeavesItsScreen) {
  REQUIRE_PROGRAM();
  const ConformanceRow& row = GetParam();
  PtyProgram p;
  ASSERT_TRUE(start_in_pty(p, 80, 25));
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s); }))
      << screen_dump(p.screen);
  std::string typed;
  for (const TypeStep& step : row.steps) {
    if (step.columns != 0) resize_pty(p, step.columns, step.rows);
    typed += typed_text(step);
    send_bursts(p, *script_bursts(step.keys, ByteSource::TERMINAL));
    EXPECT_TRUE(wait_for(p, [&](const VtScreen& s) { return shows_typed_text(s, typed); }))
        << step.columns << "x" << step.rows << "\n" << screen_dump(p.screen);
  }
  send_bursts(p, *row_bursts(row, ByteSource::TERMINAL));
  const ExitStatus status = wait_exit(p);
  ASSERT_TRUE(status.ended) << screen_dump(p.screen);
  EXPECT_TRUE(status.exited) << "signal " << status.signal;
  EXPECT_EQ(status.code, row.exit_code);
  EXPECT_TRUE(shows_ten_lines(p.screen)) << screen_dump(p.screen);
  const std::vector<std::string> screen = expected_text(*row.screen);
  for (int r = 10; r < p.screen.rows; ++r) {
    const size_t i = size_t(r - 10);
    EXPECT_EQ(p.screen.row_trimmed(r), i < screen.size() ? screen[i] : "") << "row " << r;
  }
  EXPECT_EQ(p.screen.cursor_row, row.cursor->row) << screen_dump(p.screen);
  EXPECT_EQ(p.screen.cursor_column, row.cursor->column) << screen_dump(p.screen);
  EXPECT_TRUE(p.screen.faults.empty()) << screen_dump(p.screen);
  expect_terminal_restored(p);
}

class PipeRow : public testing::TestWithParam<ConformanceRow> {};

TEST_P(PipeRow, WritesItsTranscript) {
  REQUIRE_PROGRAM();
  const ConformanceRow& row = GetParam();
  std::string input;
  for (const TypeStep& step : row.steps) input += typed_text(step);
  const std::vector<std::string> bursts = *row_bursts(row, ByteSource::PIPE);
  for (const std::string& burst : bursts) input += burst;
  // Standard error into the same pipe: nothing may come there.
  const PipeRun run = run_with_pipes(input);
  ASSERT_TRUE(run.status.ended);
  EXPECT_TRUE(run.status.exited) << "signal " << run.status.signal;
  EXPECT_EQ(run.status.code, row.exit_code);
  std::string expected = ten_lines_transcript();
  for (const std::string& line : expected_text(*row.transcript)) expected += line + "\n";
  EXPECT_EQ(run.output, expected);
}

std::string test_name(const testing::TestParamInfo<ConformanceRow>& info) {
  return row_test_name(info.param);
}

INSTANTIATE_TEST_SUITE_P(Conformance, TerminalRow,
                         testing::ValuesIn(rows_on_screen(ByteSource::TERMINAL)), test_name);
INSTANTIATE_TEST_SUITE_P(Conformance, PipeRow,
                         testing::ValuesIn(rows_in_transcript(ByteSource::PIPE)), test_name);

}  // namespace
