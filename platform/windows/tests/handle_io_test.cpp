// Writes to handles, and what a failed one is to DOS.
#include "windows/handle_io.h"

#include <gtest/gtest.h>

#include "platform/dos.h"

namespace {

TEST(HandleIo, AWholeWriteAndOneWithNoReader) {
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  // The test writes and checks on one thread with nobody reading, so the pipe's buffer must hold
  // the three bytes or the write would block.
  ASSERT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 1 << 16));
  const HandleWriteResult whole = write_whole(write_end, "abc", 3);
  EXPECT_EQ(whole.written, 3u);
  EXPECT_EQ(whole.error, 0u);
  // This is the only read handle, so closing it leaves the pipe without a reader and the next
  // write has to fail.
  CloseHandle(read_end);
  const HandleWriteResult closed = write_whole(write_end, "abc", 3);
  EXPECT_EQ(closed.written, 0u);
  EXPECT_NE(closed.error, 0u) << "a pipe with no reader is a write error";
  // The second argument says the failed call was a write, which selects the write fault over the
  // read fault.
  EXPECT_EQ(dos_error_of(closed.error, true).error, DOS_ERROR_WRITE_FAULT);
  CloseHandle(write_end);
}

// The same Windows error can mean different things by direction. A full disk while writing is no
// DOS error: the error is 0 and short_count is set, so the caller reports fewer bytes written.
// While reading, it is a read fault.
TEST(HandleIo, DosErrorOfEachFailure) {
  struct Case {
    DWORD error;
    bool writing;
    uint16_t dos_error;
    bool short_count;
  };
  const Case cases[] = {
      {ERROR_INVALID_HANDLE, true, DOS_ERROR_INVALID_HANDLE, false},
      {ERROR_ACCESS_DENIED, false, DOS_ERROR_ACCESS_DENIED, false},
      {ERROR_DISK_FULL, true, 0, true},  // DOS: a write that wrote less
      {ERROR_HANDLE_DISK_FULL, true, 0, true},
      {ERROR_DISK_FULL, false, DOS_ERROR_READ_FAULT, false},
      {ERROR_NO_DATA, true, DOS_ERROR_WRITE_FAULT, false},
      {ERROR_BROKEN_PIPE, true, DOS_ERROR_WRITE_FAULT, false},
      {ERROR_GEN_FAILURE, false, DOS_ERROR_READ_FAULT, false},
  };
  for (const Case& c : cases) {
    const DosErrorMapping mapped = dos_error_of(c.error, c.writing);
    EXPECT_EQ(mapped.error, c.dos_error) << c.error;
    EXPECT_EQ(mapped.short_count, c.short_count) << c.error;
  }
}

// Success, 0, is among the cases that must not count as a lost reader, and so are failures that
// have nothing to do with a pipe's other end.
TEST(HandleIo, PipeReaderGoneIsTheBrokenPipesErrorsOnly) {
  const struct {
    DWORD error;
    bool gone;
  } cases[] = {
      {ERROR_BROKEN_PIPE, true},   {ERROR_NO_DATA, true},         {ERROR_PIPE_NOT_CONNECTED, true},
      {0, false},                  {ERROR_DISK_FULL, false},      {ERROR_INVALID_HANDLE, false},
      {ERROR_ACCESS_DENIED, false},
  };
  for (const auto& c : cases) EXPECT_EQ(pipe_reader_gone(c.error), c.gone) << c.error;
}

}  // namespace
