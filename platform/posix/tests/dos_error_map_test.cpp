/*
 * Checks how an errno and the kind of handle call together choose a DOS error code. One table
 * holds the inputs and both expected results, and a single loop puts each row through
 * dos_error_from_errno. The call matters as much as the errno: EIO gives a read fault, a write
 * fault or a general failure, and ENOSPC is a fault only when reading.
 */
#include "posix/dos_error_map.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace {

// In the rows where short_count is true, error is 0: the call then counts as done with fewer
// bytes, not as failed.
struct MappingCase {
  int error_number;
  HandleCall call;
  uint16_t error;
  bool short_count;
};

TEST(DosErrorMap, HostErrorsBecomeDosCodes) {
  const MappingCase cases[] = {
      {EBADF, HandleCall::READ, DOS_ERROR_INVALID_HANDLE, false},
      {EBADF, HandleCall::WRITE, DOS_ERROR_INVALID_HANDLE, false},
      {EACCES, HandleCall::WRITE, DOS_ERROR_ACCESS_DENIED, false},
      {EPERM, HandleCall::READ, DOS_ERROR_ACCESS_DENIED, false},
      {EIO, HandleCall::READ, DOS_ERROR_READ_FAULT, false},
      {EIO, HandleCall::WRITE, DOS_ERROR_WRITE_FAULT, false},
      {EPIPE, HandleCall::WRITE, DOS_ERROR_WRITE_FAULT, false},
      // A full device is a short write, not an error: the file writer
      // reports it as its own short-write error.
      {ENOSPC, HandleCall::WRITE, 0, true},
      {EFBIG, HandleCall::WRITE, 0, true},
      {EDQUOT, HandleCall::WRITE, 0, true},
      {ENOSPC, HandleCall::READ, DOS_ERROR_READ_FAULT, false},
      {EIO, HandleCall::OTHER, DOS_ERROR_GENERAL_FAILURE, false},
      {EINVAL, HandleCall::WRITE, DOS_ERROR_WRITE_FAULT, false},
  };
  for (const MappingCase& c : cases) {
    const DosErrorMapping m = dos_error_from_errno(c.error_number, c.call);
    EXPECT_EQ(m.error, c.error) << "errno " << c.error_number;
    EXPECT_EQ(m.short_count, c.short_count) << "errno " << c.error_number;
  }
}

}  // namespace
