#include "posix_system/error_text.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

// The errors a failure line reports most: a full disk, a closed pipe, a
// file size limit, no descriptor or memory left, a closed input.
TEST(ErrorText, TheHostsErrorsHaveTheirWords) {
  const struct {
    int error;
    const char* text;
  } cases[] = {{ENOSPC, "No space left on device"}, {EPIPE, "Broken pipe"},
               {EFBIG, "File too large"},           {EMFILE, "Too many open files"},
               {ENOMEM, "Cannot allocate memory"},  {EBADF, "Bad file descriptor"},
               {EIO, "Input/output error"}};
  for (const auto& c : cases) {
    const char* text = error_text(c.error);
    ASSERT_NE(text, nullptr) << c.text;
    EXPECT_STREQ(text, c.text);
  }
}

TEST(ErrorText, AnErrorWithoutWordsIsNull) {
  EXPECT_EQ(error_text(-1), nullptr);
  EXPECT_EQ(error_text(100000), nullptr);
}

// Whatever words this build gives are the C library's own (in the C
// locale, where the tests run): the table of a fallback holds no typo.
TEST(ErrorText, WordsAreTheCLibrarys) {
  for (int error = 1; error < 200; ++error) {
    const char* text = error_text(error);
    if (text == nullptr) continue;
    EXPECT_EQ(std::string(text), std::string(std::strerror(error))) << "errno " << error;
  }
}

}  // namespace
