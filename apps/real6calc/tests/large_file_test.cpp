// A request file past 4 GiB, read to its end: a 32-bit build without a
// 64-bit file offset fails to open it ("Value too large for defined data
// type"). The file is sparse, so it costs no disk.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "command_run/command_run.h"

namespace {

constexpr std::int64_t PAST_4_GIB = (std::int64_t{1} << 32) + 4096;
// A file system that kept the hole stores at most this much of the file.
constexpr std::int64_t SPARSE_MOST_BYTES = std::int64_t{1} << 20;

TEST(Real6calcLargeFile, ReadsARequestFilePast4GiB) {
#if defined(NORMALS_TESTS_EMULATED)
  GTEST_SKIP() << "qemu-user opens large files for any program; the native run holds this";
#else
  char pattern[] = "/tmp/real6calc-large-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  const std::string path = dir + "/big.txt";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  // A request, a hole of NULs (one overlong line), and a request past 4 GiB.
  const std::string head = "add 810000000000 810000000000\n";
  const std::string tail = "\nmul10 810000000000\n";
  const bool written =
      ::write(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size()) &&
      ::pwrite(fd, tail.data(), tail.size(), PAST_4_GIB) == static_cast<ssize_t>(tail.size());
  struct stat st {};
  const bool stated = ::fstat(fd, &st) == 0;
  ::close(fd);
  if (!written || !stated || static_cast<std::int64_t>(st.st_blocks) * 512 > SPARSE_MOST_BYTES) {
    std::filesystem::remove_all(dir);
    GTEST_SKIP() << "the file system under /tmp keeps no sparse file past 4 GiB";
  }
  ASSERT_EQ(st.st_size, PAST_4_GIB + static_cast<std::int64_t>(tail.size()));

  const CommandRun run = run_command(REAL6CALC_PATH, {{"big.txt"}, "", dir});
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, "820000000000\ninvalid\n840000000020\n");
  EXPECT_EQ(run.err.rfind("real6calc: big.txt:2: ", 0), 0u) << run.err;
#endif
}

}  // namespace
