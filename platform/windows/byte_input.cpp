#include "windows/byte_input.h"

#include <cstring>

#include "platform/control_characters.h"
#include "platform/named_keys.h"

namespace {

// A read that took nothing: the end of input, or a failure to say.
void end_input(ByteInput& in, DWORD error) {
  in.ended = true;
  if (const DWORD failed = input_read_error(error); failed != 0) in.error = failed;
}

DWORD WINAPI read_bytes(void* context) {
  auto& in = *static_cast<ByteInput*>(context);
  for (;;) {
    WaitForSingleObject(in.request, INFINITE);
    DWORD n = 0;
    in.read_error = ReadFile(in.handle, &in.read_byte, 1, &n, nullptr) ? 0 : GetLastError();
    in.read_count = n;
    // The result is stored before done is set, and the other side looks at it only after seeing
    // done, so the fields need no lock.
    SetEvent(in.done);
  }
}

void keep(ByteInput& in, uint8_t b) {
  if (in.held < sizeof in.bytes) in.bytes[in.held++] = b;
}

// One byte read now; the end of input when none comes.
bool read_now(ByteInput& in) {
  uint8_t b = 0;
  DWORD n = 0;
  if (!ReadFile(in.handle, &b, 1, &n, nullptr)) {
    end_input(in, GetLastError());
    return true;
  }
  if (n == 0) {
    in.ended = true;
    return true;
  }
  keep(in, b);
  return true;
}

// The bytes a pipe holds, up to one of them into `next`; a pipe whose
// writer has gone holds none and ends.
DWORD pipe_holds(ByteInput& in, uint8_t* next = nullptr) {
  DWORD available = 0;
  DWORD peeked = 0;
  if (!PeekNamedPipe(in.handle, next, next != nullptr ? 1 : 0, &peeked, &available, nullptr)) {
    if (GetLastError() == ERROR_BROKEN_PIPE) in.ended = true;
    return 0;
  }
  return available;
}

bool collect_thread_read(ByteInput& in) {
  if (!in.reading || WaitForSingleObject(in.done, 0) != WAIT_OBJECT_0) return false;
  ResetEvent(in.done);
  in.reading = false;
  if (in.read_error != 0) {
    end_input(in, in.read_error);
  } else if (in.read_count == 0) {
    in.ended = true;
  } else {
    keep(in, in.read_byte);
  }
  return true;
}

}  // namespace

DWORD input_read_error(DWORD error) {
  return error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE ? 0 : error;
}

void byte_input_start(ByteInput& in, HANDLE handle) {
  in.handle = handle;
  in.type = GetFileType(handle);
  // No standard input at all is a failed one, as a closed descriptor is.
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) end_input(in, ERROR_INVALID_HANDLE);
  DWORD available = 0;
  // A pipe whose writer has already gone still counts as peekable, so the next take finds its end
  // without the thread.
  in.peekable = in.type == FILE_TYPE_PIPE &&
                (PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) != 0 ||
                 GetLastError() == ERROR_BROKEN_PIPE);
}

KeyDecodeResult byte_input_key(const ByteInput& in) {
  if (in.held == 0) return KeyDecodeResult{};
  const uint8_t first = in.bytes[0];
  if (first == CHAR_LF && in.after_cr) return {KeyDecodeStatus::NONE, 0, 1};
  if (first == CHAR_CR) return {KeyDecodeStatus::FOUND, KEY_ENTER, 1};
  return decode_key({in.bytes, in.held}, in.ended || in.timed_out, KeySource::PIPE,
                    in.eight_bit_codes);
}

void byte_input_used(ByteInput& in, const KeyDecodeResult& key) {
  in.after_cr = key.status == KeyDecodeStatus::FOUND && in.held > 0 && in.bytes[0] == CHAR_CR;
  // What follows the key gets a timeout of its own.
  in.timed_out = false;
  byte_input_drop(in, key.consumed);
}

bool byte_input_take(ByteInput& in) {
  if (in.ended) return false;
  if (collect_thread_read(in)) return true;
  if (in.reading) return false;
  switch (in.type) {
    case FILE_TYPE_DISK:
      return read_now(in);
    case FILE_TYPE_PIPE:
      if (!in.peekable) return false;
      if (pipe_holds(in) > 0) return read_now(in);
      return in.ended;
    default:
      return false;
  }
}

HANDLE byte_input_wait_handle(ByteInput& in) {
  if (in.ended || in.type == FILE_TYPE_DISK) return nullptr;
  // A call made while a read is pending returns the same event and asks for no second read.
  if (!in.reading) {
    if (in.thread == nullptr) {
      in.request = CreateEventW(nullptr, FALSE, FALSE, nullptr);
      // Set until the byte is taken, whoever waited on it.
      in.done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
      in.thread = CreateThread(nullptr, 64 * 1024, &read_bytes, &in,
                               STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
      if (in.thread == nullptr) {
        in.ended = true;
        return nullptr;
      }
    }
    in.reading = true;
    SetEvent(in.request);
  }
  return in.done;
}

void byte_input_drop(ByteInput& in, size_t count) {
  if (count >= in.held) {
    in.held = 0;
    return;
  }
  std::memmove(in.bytes, in.bytes + count, in.held - count);
  in.held -= count;
}

void byte_input_finish(ByteInput& in) {
  if (in.type == FILE_TYPE_DISK) {
    // The byte after the CR is read to see what it is; if it is no LF it stays held and the seek
    // below gives it back.
    if (in.after_cr && in.held == 0 && !in.ended) {
      read_now(in);
      if (in.held == 1 && in.bytes[0] == CHAR_LF) in.held = 0;
    }
    if (in.held > 0) {
      LARGE_INTEGER back{};
      // With 3 bytes held the offset moves back by 3, so whoever reads the file next gets them
      // again.
      back.QuadPart = -static_cast<LONGLONG>(in.held);
      SetFilePointerEx(in.handle, back, nullptr, FILE_CURRENT);
      in.held = 0;
    }
    return;
  }
  if (in.peekable && in.after_cr && in.held == 0 && !in.reading && !in.ended) {
    uint8_t next = 0;
    // A byte read from a pipe cannot be put back, so the LF is peeked at before it is read.
    if (pipe_holds(in, &next) > 0 && next == CHAR_LF) {
      read_now(in);
      in.held = 0;
    }
  }
}
