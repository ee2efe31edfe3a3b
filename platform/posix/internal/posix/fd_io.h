#pragma once
#include <cstddef>
#include <sys/types.h>

#include "posix/failure_line.h"

// Descriptor I/O that survives signals: EINTR is retried and a descriptor
// left non-blocking by someone else is waited on instead of failing.

struct FdWriteResult {
  size_t written = 0;  // bytes that reached the descriptor
  int error = 0;       // errno of the write that stopped short, 0 when all went
};

// Writes all `count` bytes unless the descriptor refuses; async-signal-safe.
FdWriteResult write_all(int fd, const void* data, size_t count);

// One read of at most `count` bytes: the count read (0 at end of input), or
// -1 with errno set.
ssize_t read_some(int fd, void* buffer, size_t count);
