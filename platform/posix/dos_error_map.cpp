#include "posix/dos_error_map.h"

#include <cerrno>

DosErrorMapping dos_error_from_errno(int error_number, HandleCall call) {
  const uint16_t fault = call == HandleCall::READ    ? DOS_ERROR_READ_FAULT
                         : call == HandleCall::WRITE ? DOS_ERROR_WRITE_FAULT
                                                     : DOS_ERROR_GENERAL_FAILURE;
  switch (error_number) {
    case EBADF:
      return {DOS_ERROR_INVALID_HANDLE, false};
    case EACCES:
    case EPERM:
      return {DOS_ERROR_ACCESS_DENIED, false};
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      // DOS itself reports a full disk as a write that wrote less.
      if (call == HandleCall::WRITE) return {0, true};
      return {fault, false};
    default:
      // EIO, EPIPE and anything unexpected: the device failed.
      return {fault, false};
  }
}
