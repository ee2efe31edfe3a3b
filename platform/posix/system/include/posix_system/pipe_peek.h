#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>

// A look at the bytes at a pipe's head that leaves them there, so that the
// keyboard takes off a pipe only the bytes of its keys: where the system
// can copy a pipe into a pipe of the host's own (tee). Where it cannot, a
// pipe is read a byte at a time.
struct PipePeek {
  int read_fd = -1;  // the copies come out here
  int write_fd = -1;
};

enum class PipePeekOpen : uint8_t {
  OPENED,
  UNSUPPORTED,  // the system cannot look at a pipe
  FAILED,       // it can, but the host's pipe could not be made (errno)
};

// Whether this system can look at a pipe at all.
bool pipes_can_be_looked_at();

PipePeekOpen open_pipe_peek(PipePeek& peek);
void close_pipe_peek(PipePeek& peek);

// Copies up to `count` of the bytes at the head of the pipe `fd` into
// `buffer`, without blocking: the count, 0 at the end of input, or -1 with
// errno (EAGAIN: nothing there yet; EINVAL: `fd` cannot be looked at).
ssize_t peek_pipe(const PipePeek& peek, int fd, void* buffer, size_t count);
