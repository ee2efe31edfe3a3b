/*
 * Writes whole buffers to a Windows handle and sorts the errors that come back. write_whole loops
 * over WriteFile and returns the bytes written with the error that stopped it. Such a code can go
 * to dos_error_of for DOS's answer, to pipe_reader_gone, or to write_failure_line, which words it
 * and sends the line through write_whole.
 */
#include "windows/handle_io.h"

#include <string>

#include "platform/dos.h"

namespace {

// The executable's name without its folder and extension.
std::string program_name() {
  char path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string name(path, n);
  name.erase(0, name.find_last_of("\\/") + 1);
  const size_t dot = name.find_last_of('.');
  // A dot in first place is kept, so a name such as ".exe" is not cut down to nothing.
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name.empty() ? "normals" : name;
}

std::string reason(DWORD error) {
  char* text = nullptr;
  const DWORD n = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<char*>(&text),
      0, nullptr);
  // With no system text for the code, the number itself is the reason: "error 1234".
  std::string r = n > 0 ? std::string(text, n) : "error " + std::to_string(error);
  // FormatMessageA allocated this buffer, so it is freed here once copied.
  if (text != nullptr) LocalFree(text);
  // The system's text ends with its own line end, and often a full stop.
  while (!r.empty() && (r.back() == '\n' || r.back() == '\r' || r.back() == ' ' || r.back() == '.')) {
    r.pop_back();
  }
  return r;
}

}  // namespace

HandleWriteResult write_whole(HANDLE handle, const void* data, size_t count) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  HandleWriteResult result;
  while (result.written < count) {
    const size_t left = count - result.written;
    // WriteFile counts in a DWORD, which a size_t can exceed: 0x50000000 bytes go as 0x40000000,
    // then 0x10000000.
    const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
    DWORD n = 0;
    if (!WriteFile(handle, bytes + result.written, chunk, &n, nullptr)) {
      result.error = GetLastError();
      break;
    }
    // Without this stop, a write that succeeds but takes nothing would repeat forever.
    if (n == 0) {
      result.error = ERROR_DISK_FULL;
      break;
    }
    result.written += n;
  }
  return result;
}

DosErrorMapping dos_error_of(DWORD error, bool writing) {
  switch (error) {
    case ERROR_INVALID_HANDLE:
      return {DOS_ERROR_INVALID_HANDLE, false};
    case ERROR_ACCESS_DENIED:
      return {DOS_ERROR_ACCESS_DENIED, false};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      if (writing) return {0, true};
      return {DOS_ERROR_READ_FAULT, false};
    default:
      return {writing ? DOS_ERROR_WRITE_FAULT : DOS_ERROR_READ_FAULT, false};
  }
}

bool pipe_reader_gone(DWORD error) {
  return error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED;
}

void write_failure_line(HANDLE handle, const char* what, DWORD error) {
  const std::string line = program_name() + ": " + what + ": " + reason(error) + "\n";
  write_whole(handle, line.data(), line.size());
}
