// A run that ends with a key in the BIOS buffer, read but never taken,
// leaves that key to the next reader with the rest of the input: a file's
// offset just after the keys the program took, a pipe's bytes from there on.
// A pipe the system cannot look at is read a byte at a time: no key waits
// unread, and only a lone CR's next byte is taken beyond the keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <unistd.h>

#include "posix_tests/posix_fixture.h"

namespace {

enum class Input { FILE, PIPE };

struct UnreadKeysCase {
  const char* name;
  Input from;
  const char* input;
  int keys_taken;
  bool poll_after;  // 16h/01h asked: the next key waits in the buffer
  const char* left;  // what the next reader reads
};

const UnreadKeysCase UNREAD_KEYS_CASES[] = {
    {"FileNothingWaits", Input::FILE, "ab\nnext\n", 2, false, "\nnext\n"},
    {"FileEnterWaits", Input::FILE, "ab\nnext\n", 2, true, "\nnext\n"},
    {"FileEnterOfCrLfWaits", Input::FILE, "ab\r\nnext\n", 2, true, "\r\nnext\n"},
    {"FileLetterWaits", Input::FILE, "ab\nnext\n", 1, true, "b\nnext\n"},
    {"FileTheLineTaken", Input::FILE, "ab\nnext\n", 3, true, "next\n"},
    {"PipeNothingWaits", Input::PIPE, "ab\nnext\n", 2, false, "\nnext\n"},
    {"PipeEnterWaits", Input::PIPE, "ab\nnext\n", 2, true, "\nnext\n"},
    {"PipeEnterOfCrLfWaits", Input::PIPE, "ab\r\nnext\n", 2, true, "\r\nnext\n"},
    {"PipeLetterWaits", Input::PIPE, "ab\nnext\n", 1, true, "b\nnext\n"},
};

void PrintTo(const UnreadKeysCase& c, std::ostream* out) { *out << c.name; }

// A regular file of `text`, open for reading at its start; gone when closed.
int file_of(const std::string& text) {
  char path[] = "/tmp/normals-unread-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return -1;
  unlink(path);
  if (write(fd, text.data(), text.size()) != ssize_t(text.size())) return -1;
  lseek(fd, 0, SEEK_SET);
  return fd;
}

std::string rest_of(int fd) {
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
  return text;
}

class UnreadKeysTest : public ::testing::TestWithParam<UnreadKeysCase> {};

TEST_P(UnreadKeysTest, TheNextReaderGetsWhatTheProgramDidNotTake) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child's seek moves our offset too
  const UnreadKeysCase& c = GetParam();
  if (c.from == Input::PIPE && !pipes_can_be_looked_at()) {
    GTEST_SKIP() << "this system cannot look at a pipe";
  }
  HostFixture f;
  int input = f.host.input_fd;
  if (c.from == Input::FILE) {
    input = file_of(c.input);
    ASSERT_GE(input, 0);
    f.host.input_fd = input;
    f.host.keys.fd = input;
    ASSERT_TRUE(key_input_open(f.host.keys));
  } else {
    f.type(c.input);
    f.end_input();
  }
  for (int i = 0; i < c.keys_taken; ++i) f.pc.get_keystroke();
  if (c.poll_after) {
    EXPECT_TRUE(f.pc.key_available());
  }
  EXPECT_EQ(f.pc.keys_in_buffer(), c.poll_after ? 1 : 0);
  EXPECT_EXIT(f.dos->terminate(0), testing::ExitedWithCode(0), "");
  EXPECT_EQ(rest_of(input), c.left);
  if (c.from == Input::FILE) close(input);
}

INSTANTIATE_TEST_SUITE_P(AtTheEnd, UnreadKeysTest, ::testing::ValuesIn(UNREAD_KEYS_CASES),
                         [](const auto& row) { return std::string(row.param.name); });

struct ByteAtATimeCase {
  const char* name;
  const char* input;
  int keys_taken;
  bool key_waits;    // 16h/01h finds a key after those
  const char* left;  // what the next reader reads
};

const ByteAtATimeCase BYTE_AT_A_TIME_CASES[] = {
    {"TheLineTaken", "ab\nnext\n", 3, false, "next\n"},
    {"CrLfTaken", "ab\r\nnext\n", 3, false, "next\n"},
    {"KeysLeft", "ab\nnext\n", 2, false, "\nnext\n"},
    {"CrCrTaken", "ab\r\rnext\n", 3, false, "next\n"},
    // Telling the CR from a CR LF takes the byte after it off the pipe.
    {"LoneCrTakesTheNextByte", "ab\rnext\n", 3, true, "ext\n"},
};

void PrintTo(const ByteAtATimeCase& c, std::ostream* out) { *out << c.name; }

class ByteAtATimeTest : public ::testing::TestWithParam<ByteAtATimeCase> {};

// A pipe read as where it cannot be looked at, on every system.
TEST_P(ByteAtATimeTest, ThePipeKeepsAllButTheKeysTaken) {
  const ByteAtATimeCase& c = GetParam();
  HostFixture f;
  close_pipe_peek(f.host.keys.peek);
  f.host.keys.reading = InputReading::BYTES;
  f.type(c.input);
  f.end_input();
  for (int i = 0; i < c.keys_taken; ++i) f.pc.get_keystroke();
  EXPECT_EQ(f.pc.key_available(), c.key_waits);
  EXPECT_EXIT(f.dos->terminate(0), testing::ExitedWithCode(0), "");
  EXPECT_EQ(rest_of(f.host.input_fd), c.left);
}

INSTANTIATE_TEST_SUITE_P(PipeWithoutALook, ByteAtATimeTest,
                         ::testing::ValuesIn(BYTE_AT_A_TIME_CASES),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
