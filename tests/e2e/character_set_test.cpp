// The locale's character set for the screen and the keys: an 8-bit set
// (ISO-8859-1, a locale the test makes with localedef) on a terminal and in
// a transcript, and a UTF-8 character that arrives in two pieces.
#include <gtest/gtest.h>
#include <poll.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>
#include <unistd.h>

#include "e2e_process/e2e_process.h"
#include "e2e_process/expected_screen.h"
#include "e2e_process/terminal_checks.h"

namespace {

constexpr char LATIN1_LOCALE[] = "en_US.ISO-8859-1";

// A directory holding the ISO-8859-1 locale, for LOCPATH: no machine need
// have it installed, only the locale sources (Debian's `locales`).
struct Latin1Locale {
  TempDir dir;
  bool made = std::system(("localedef -i en_US -f ISO-8859-1 " + dir.file(LATIN1_LOCALE) +
                           " >/dev/null 2>&1").c_str()) == 0;

  std::vector<std::string> environment() const {
    return {"LOCPATH=" + dir.path, std::string("LC_ALL=") + LATIN1_LOCALE};
  }
};

// The program, and the locale made for it. Not under an emulator: localedef
// makes the locale in this machine's binary form, not the target's.
class Latin1Set : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_PROGRAM();
#if defined(NORMALS_TESTS_EMULATED)
    GTEST_SKIP() << "localedef makes the locale in this machine's binary form, not the target's";
#endif
    locale.emplace();
    ASSERT_TRUE(locale->made) << "localedef could not make " << LATIN1_LOCALE;
  }

  std::optional<Latin1Locale> locale;
};

// é ß £ in ISO-8859-1, each one byte.
constexpr char LATIN1_TYPED[] = "\xe9\xdf\xa3";

// Typed on a terminal in that locale: the three characters on the screen in
// the terminal's set, never as UTF-8.
TEST_F(Latin1Set, TerminalShowsTheTypedCharacters) {
  PtyProgram p;
  StartOptions options;
  options.environment = locale->environment();
  ASSERT_TRUE(start_in_pty(p, 80, 25, options));
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return shows_ten_lines(s); }));
  send_keys(p, LATIN1_TYPED);
  EXPECT_TRUE(wait_for(p, [&](const VtScreen&) {
    return p.received.find(LATIN1_TYPED) != std::string::npos;
  })) << p.received;
  send_keys(p, "\r");
  EXPECT_EQ(wait_exit(p).code, 0);
  EXPECT_EQ(p.received.find('\xc3'), std::string::npos) << "UTF-8 sent to a Latin-1 terminal";
  EXPECT_TRUE(same_modes(current_modes(p), p.modes_before));
}

// The same bytes through a pipe: the transcript's line in the same set.
TEST_F(Latin1Set, TranscriptHoldsTheTypedLine) {
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  ASSERT_TRUE(write_all(in[1], std::string(LATIN1_TYPED) + "\n"));
  close(in[1]);
  StartOptions options;
  options.environment = locale->environment();
  Child child;
  ASSERT_TRUE(start_with_descriptors(child, in[0], out[1], out[1], options));
  close(in[0]);
  close(out[1]);
  std::string output;
  const ExitStatus status = run_to_end(child, out[0], [&](std::string_view b) { output.append(b); });
  close(out[0]);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(output, ten_lines_transcript() + LATIN1_TYPED + "\n");
}

// The static program in that locale opens no shared object: its tables of
// the set are its own, and no conversion module is loaded. (The C library's
// locale loading reads the modules' cache, a data file.)
TEST_F(Latin1Set, OpensNoSharedObject) {
#if !defined(NORMALS_STATIC_PROGRAM_UNDER_TEST)
  GTEST_SKIP() << "the program is linked dynamically in this build";
#endif
  if (std::system("strace -o /dev/null true >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "no strace that can trace here";
  }
  TempDir trace_dir;
  const std::string trace = trace_dir.file("openat");
  std::string command;
  for (const std::string& variable : locale->environment()) command += variable + " ";
  command += "strace -f -qq -e trace=openat -o " + trace + " " + program_path() +
             " </dev/null >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream file(trace);
  std::stringstream opened;
  opened << file.rdbuf();
  ASSERT_NE(opened.str().find("openat("), std::string::npos) << "strace saw no openat at all";
  EXPECT_EQ(opened.str().find(".so"), std::string::npos) << opened.str();
}

// A UTF-8 character whose second byte comes 100 ms after its first, far
// past the Esc timeout, as over a slow link: it waits whole and is typed.
// A lone Esc still takes effect after its short timeout.
TEST(CharacterSet, SplitUtf8CharacterWaitsForItsRest) {
  REQUIRE_PROGRAM();
  PtyProgram p;
  StartOptions options;
  options.environment = {"LC_ALL=C.UTF-8"};
  ASSERT_TRUE(start_in_pty(p, 80, 25, options));
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s); }));
  send_keys(p, "a\xc3");
  poll(nullptr, 0, 100);
  send_keys(p, "\xa9");
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) {
    return s.row_trimmed(10) == "a\u00e9" && s.cursor_row == 10 && s.cursor_column == 2;
  }))
      << screen_dump(p.screen);
  send_keys(p, "\x1b");  // erases the line, once its timeout has passed
  ASSERT_TRUE(wait_for(p, [](const VtScreen& s) { return waits_at_row_10(s); }))
      << screen_dump(p.screen);
  send_keys(p, "\r");
  EXPECT_EQ(wait_exit(p).code, 0);
  expect_terminal_restored(p);
}

}  // namespace
