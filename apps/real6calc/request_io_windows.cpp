#include "real6calc/request_io.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cerrno>

bool input_ready(int fd) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) return true;
  switch (GetFileType(handle)) {
    case FILE_TYPE_PIPE: {
      DWORD available = 0;
      // A failed peek (a writer gone, or a pipe that cannot be peeked)
      // tells nothing of what is coming: flush.
      return PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) != 0 &&
             available > 0;
    }
    case FILE_TYPE_CHAR: {
      // A console: its handle stays signalled after a line is read, by the
      // Enter key's release still queued, so it tells nothing. A person is
      // typing: every read may wait.
      DWORD mode = 0;
      return GetConsoleMode(handle, &mode) == 0;
    }
    default:
      return true;
  }
}

bool same_destination(int fd, int other_fd) {
  const auto a = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  const auto b = reinterpret_cast<HANDLE>(_get_osfhandle(other_fd));
  if (a == INVALID_HANDLE_VALUE || b == INVALID_HANDLE_VALUE) return false;
  // One object through two handles (cmd's 2>&1), where the system can tell
  // (Windows 10 on).
  using Compare = BOOL(WINAPI*)(HANDLE, HANDLE);
  if (const HMODULE kernel = GetModuleHandleW(L"kernelbase.dll")) {
    const auto compare =
        reinterpret_cast<Compare>(reinterpret_cast<void*>(GetProcAddress(kernel, "CompareObjectHandles")));
    if (compare != nullptr && compare(a, b)) return true;
  }
  DWORD mode = 0;
  // Both the console: one screen.
  if (GetConsoleMode(a, &mode) && GetConsoleMode(b, &mode)) return true;
  // Both one disk file, opened twice. Two pipes, each a handle of its own
  // to the same pipe, cannot be told apart: they stay two.
  BY_HANDLE_FILE_INFORMATION ia{}, ib{};
  return GetFileType(a) == FILE_TYPE_DISK && GetFileType(b) == FILE_TYPE_DISK &&
         GetFileInformationByHandle(a, &ia) && GetFileInformationByHandle(b, &ib) &&
         ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
         ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

namespace {

std::string to_utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
  bytes.pop_back();  // its NUL
  return bytes;
}

}  // namespace

std::vector<std::string> command_arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(to_utf8(wide[i]));
  LocalFree(wide);
  return arguments;
}

int open_request_file(const char* name) {
  const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, nullptr, 0);
  if (size <= 0) {
    errno = EINVAL;
    return -1;
  }
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, wide.data(), size);
  return _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

void prepare_standard_streams() {
  _setmode(0, _O_BINARY);
  _setmode(1, _O_BINARY);
  _setmode(2, _O_BINARY);
}

CommandHost command_host() { return CommandHost{.slash_help = true}; }
