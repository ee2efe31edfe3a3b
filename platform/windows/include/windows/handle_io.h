#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "hosting/dos_error_mapping.h"

struct HandleWriteResult {
  size_t written = 0;
  DWORD error = 0;  // GetLastError of the write that failed, else 0
};

// Writes all of `data`, however many writes it takes. A write that takes
// nothing of a request is a full disk.
HandleWriteResult write_whole(HANDLE handle, const void* data, size_t count);

// The DOS error code of a failed read or write: Windows keeps DOS's codes
// for the errors DOS has, and a device that failed otherwise (a pipe with
// no reader) is a read or write fault. A full disk is no error to DOS, only
// a write that wrote less: `short_count` says so.
DosErrorMapping dos_error_of(DWORD error, bool writing);

// Whether a failed write found the pipe's reader gone (closed, or closing).
bool pipe_reader_gone(DWORD error);

// One line on `handle`: "PROGRAM: WHAT: REASON", the reason in the system's
// words for `error`.
void write_failure_line(HANDLE handle, const char* what, DWORD error);
