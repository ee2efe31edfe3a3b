#include "run_requests.h"

#include <algorithm>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "answer_request.h"

namespace {

constexpr std::size_t READ_CHUNK = 1 << 16;
constexpr std::size_t FLUSH_AT = 1 << 16;
// A request line and its CR; one byte more marks the line as too long.
constexpr std::size_t HELD_LINE_MAX = REQUEST_LINE_MAX + 2;

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

struct RequestRun {
  int out_fd = -1;
  std::string out;
  bool any_invalid = false;
  bool write_failed = false;
  // The part of a line that a read cut off: at most HELD_LINE_MAX bytes,
  // which is already longer than any request.
  char held[HELD_LINE_MAX] = {};
  std::size_t held_size = 0;

  void answer(std::string_view line) {
    if (answer_request(line, out) == RequestOutcome::invalid) any_invalid = true;
    if (out.size() >= FLUSH_AT) flush();
  }

  void flush() {
    if (!write_failed && !write_all(out_fd, out.data(), out.size())) write_failed = true;
    out.clear();
  }

  // Bytes of the current line, no LF among them.
  void hold(const char* data, std::size_t size) {
    const std::size_t taken = std::min(size, HELD_LINE_MAX - held_size);
    std::memcpy(held + held_size, data, taken);
    held_size += taken;
  }

  void end_held_line() {
    answer(std::string_view(held, held_size));
    held_size = 0;
  }

  void feed(const char* data, std::size_t size) {
    while (size > 0) {
      auto* lf = static_cast<const char*>(std::memchr(data, '\n', size));
      if (!lf) {
        hold(data, size);
        return;
      }
      auto length = static_cast<std::size_t>(lf - data);
      if (held_size == 0) {
        answer(std::string_view(data, length));  // whole line inside the chunk
      } else {
        hold(data, length);
        end_held_line();
      }
      data = lf + 1;
      size -= length + 1;
    }
  }
};

}  // namespace

int run_requests(int in_fd, int out_fd) {
  RequestRun run;
  run.out_fd = out_fd;
  run.out.reserve(FLUSH_AT * 2);
  std::string chunk(READ_CHUNK, '\0');
  bool read_failed = false;
  for (;;) {
    ssize_t n = ::read(in_fd, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) read_failed = true;
    if (n <= 0) break;
    run.feed(chunk.data(), static_cast<std::size_t>(n));
    if (run.write_failed) break;
  }
  if (run.held_size > 0) run.end_held_line();
  run.flush();
  if (run.write_failed || read_failed) return RUN_IO_FAILED;
  return run.any_invalid ? RUN_SOME_INVALID : RUN_ALL_VALID;
}
