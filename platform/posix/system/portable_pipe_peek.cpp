#include "posix_system/pipe_peek.h"

#include <cerrno>

// POSIX has no way to look at a pipe without taking its bytes: the keyboard
// reads a pipe a byte at a time instead, no further than its keys need. The
// one byte it cannot leave is the one after a lone CR, read to tell the CR
// from a CR LF.
bool pipes_can_be_looked_at() { return false; }

PipePeekOpen open_pipe_peek(PipePeek&) { return PipePeekOpen::UNSUPPORTED; }

void close_pipe_peek(PipePeek&) {}

ssize_t peek_pipe(const PipePeek&, int, void*, size_t) {
  errno = EINVAL;
  return -1;
}
