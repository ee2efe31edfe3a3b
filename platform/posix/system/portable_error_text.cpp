/*
 * Gives an error its words from a table fixed at compile time, searched from the top. The pointer
 * returned is to a string literal, so it stays valid for the whole run and must not be freed. An
 * error outside the table gives null, which a caller has to be ready for.
 */
#include "posix_system/error_text.h"

#include <cerrno>

namespace {

// The rows need no order, and two may hold the same number.
struct ErrorWords {
  int error;
  const char* text;
};

// strerror may translate, allocate or lock, none of which a signal handler
// may do: the errors the host's reads, writes and start can meet, in the
// words C libraries give them.
constexpr ErrorWords ERROR_WORDS[] = {
    {EPERM, "Operation not permitted"},
    {ENOENT, "No such file or directory"},
    {EINTR, "Interrupted system call"},
    {EIO, "Input/output error"},
    {ENXIO, "No such device or address"},
    {EBADF, "Bad file descriptor"},
    {EAGAIN, "Resource temporarily unavailable"},
    {EWOULDBLOCK, "Resource temporarily unavailable"},
    {ENOMEM, "Cannot allocate memory"},
    {EACCES, "Permission denied"},
    {EFAULT, "Bad address"},
    {EBUSY, "Device or resource busy"},
    {ENODEV, "No such device"},
    {ENOTDIR, "Not a directory"},
    {EISDIR, "Is a directory"},
    {EINVAL, "Invalid argument"},
    {ENFILE, "Too many open files in system"},
    {EMFILE, "Too many open files"},
    {ENOTTY, "Inappropriate ioctl for device"},
    {ETXTBSY, "Text file busy"},
    {EFBIG, "File too large"},
    {ENOSPC, "No space left on device"},
    {ESPIPE, "Illegal seek"},
    {EROFS, "Read-only file system"},
    {EPIPE, "Broken pipe"},
    {EDEADLK, "Resource deadlock avoided"},
    {ENOLCK, "No locks available"},
    {ENOSYS, "Function not implemented"},
    {ELOOP, "Too many levels of symbolic links"},
    {ENAMETOOLONG, "File name too long"},
    {EOVERFLOW, "Value too large for defined data type"},
    {ENOBUFS, "No buffer space available"},
    {ENOTCONN, "Transport endpoint is not connected"},
    {ECONNRESET, "Connection reset by peer"},
    {ECONNREFUSED, "Connection refused"},
    {ETIMEDOUT, "Connection timed out"},
    {ENETDOWN, "Network is down"},
    {ENETUNREACH, "Network is unreachable"},
    {EHOSTUNREACH, "No route to host"},
    {ESTALE, "Stale file handle"},
    {EDQUOT, "Disk quota exceeded"},
};

}  // namespace

const char* error_text(int error) {
  // The first match wins. Where EAGAIN and EWOULDBLOCK are one number, the second row is never
  // reached; both carry the same words, so the answer is the same either way.
  for (const ErrorWords& words : ERROR_WORDS) {
    if (words.error == error) return words.text;
  }
  // No row matched, as for -1.
  return nullptr;
}
