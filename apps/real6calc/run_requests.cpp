#include "real6calc/run_requests.h"

#include <algorithm>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "command_line/command_line.h"
#include "real6calc/answer_request.h"
#include "real6calc/ending_signals.h"
#include "real6calc/request_io.h"

namespace {

constexpr std::size_t READ_CHUNK = 1 << 16;
constexpr std::size_t FLUSH_AT = 1 << 16;
// A request line and its CR; one byte more marks the line as too long.
constexpr std::size_t HELD_LINE_MAX = REQUEST_LINE_MAX + 2;

// The most one read or write asks for, within every system's count (an
// unsigned int on Windows).
constexpr std::size_t IO_COUNT_MAX = std::size_t{1} << 30;

constexpr std::string_view PROGRAM_NAME = "real6calc";
constexpr std::string_view STANDARD_INPUT_NAME = "(standard input)";

// The bytes of `data` up to and including its first LF (all of them
// without one).
std::size_t through_line_end(const char* data, std::size_t size) {
  const auto* lf = static_cast<const char*>(std::memchr(data, '\n', size));
  return lf ? static_cast<std::size_t>(lf - data) + 1 : size;
}

unsigned io_count(std::size_t size) { return static_cast<unsigned>(std::min(size, IO_COUNT_MAX)); }

// Writes whole lines. Once an ending signal has come, a write it cut short
// is finished only to the end of its line, so what is written ends on one.
bool write_all(int fd, const char* data, std::size_t size) {
  bool at_line_start = true;
  while (size > 0) {
    ssize_t n = ::write(fd, data, io_count(size));
    if (n < 0 && errno != EINTR) return false;
    if (n == 0) return false;
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
      at_line_start = data[-1] == '\n';
    }
    if (size > 0 && end_requested()) {
      if (at_line_start) return true;
      size = through_line_end(data, size);
    }
  }
  return true;
}

struct RequestRun {
  int out_fd = -1;
  int err_fd = -1;  // -1: no messages
  std::string out;
  std::string err;
  // Answers and messages go to one place (2>&1): each message joins the
  // answers after the line it is about, so the two stay in order there.
  bool merged = false;
  bool any_invalid = false;
  bool write_failed = false;
  bool io_failed = false;  // a file not opened or read, answers not written
  // The input being read, for the messages.
  std::string_view source;
  unsigned long line_number = 0;
  // The part of a line that a read cut off: at most HELD_LINE_MAX bytes,
  // which is already longer than any request.
  char held[HELD_LINE_MAX] = {};
  std::size_t held_size = 0;

  // Where a message goes: among the answers while they can be written.
  std::string& messages() { return merged && !write_failed ? out : err; }

  // "real6calc: PLACE: " begins each message line; a file name's control
  // bytes are shown escaped, so none reaches the terminal.
  void begin_message(std::string_view place) {
    std::string& to = messages();
    to += PROGRAM_NAME;
    to += ": ";
    to += shown_argument(place);
    to += ": ";
  }

  void system_message(std::string_view place, int error_number) {
    if (err_fd < 0) return;
    begin_message(place);
    messages() += std::strerror(error_number);
    messages().push_back('\n');
  }

  void answer(std::string_view line) {
    ++line_number;
    InvalidRequest why;
    if (answer_request(line, out, why) == RequestOutcome::INVALID) {
      any_invalid = true;
      if (err_fd >= 0) {
        begin_message(std::string(source) + ':' + std::to_string(line_number));
        append_invalid_reason(messages(), why);
        messages().push_back('\n');
      }
    }
    if (out.size() >= FLUSH_AT || err.size() >= FLUSH_AT) flush();
  }

  void flush() {
    if (!write_failed && !write_all(out_fd, out.data(), out.size())) {
      const int error_number = errno;
      write_failed = true;
      io_failed = true;
      system_message("cannot write the answers", error_number);
    }
    out.clear();
    if (err_fd >= 0) write_all(err_fd, err.data(), err.size());  // nowhere to tell of a failure
    err.clear();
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
    // Once the answers cannot be written, or an ending signal has come, no
    // more lines are judged.
    while (size > 0 && !write_failed && !end_requested()) {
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

  // Every line of in_fd, named `name` in the messages.
  void read_input(int in_fd, std::string_view name, std::string& chunk) {
    source = name;
    line_number = 0;
    bool read_failed = false;
    for (;;) {
      // About to wait for more: a terminal or a coprocess gets its answers now.
      if ((!out.empty() || !err.empty()) && !end_requested() && !input_ready(in_fd)) flush();
      if (end_requested()) return;
      ssize_t n = ::read(in_fd, chunk.data(), io_count(chunk.size()));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        io_failed = true;
        read_failed = true;
        system_message(name, errno);
      }
      if (n <= 0) break;
      feed(chunk.data(), static_cast<std::size_t>(n));
      if (write_failed || end_requested()) break;
    }
    // A last line without LF is a line, but only at the end of the input: a
    // piece that a failed read or write cut off is none.
    if (held_size > 0 && !read_failed && !write_failed && !end_requested()) end_held_line();
    held_size = 0;
  }

  int finish() {
    // Stopped by a signal: what is written ends on a line; the rest is not
    // written, as the run did not get to it.
    if (end_requested()) return RUN_IO_FAILED;
    flush();
    if (io_failed) return RUN_IO_FAILED;
    return any_invalid ? RUN_SOME_INVALID : RUN_ALL_VALID;
  }
};

void start_run(RequestRun& run, int out_fd, int err_fd) {
  run.out_fd = out_fd;
  run.err_fd = err_fd;
  run.merged = err_fd >= 0 && same_destination(out_fd, err_fd);
  run.out.reserve(FLUSH_AT * 2);
}

// Opens and reads one named input; "-" is standard input.
void read_named_input(RequestRun& run, const char* name, std::string& chunk) {
  if (std::string_view(name) == "-") {
    run.read_input(STDIN_FILENO, STANDARD_INPUT_NAME, chunk);
    return;
  }
  const int fd = open_request_file(name);
  if (fd < 0) {
    run.io_failed = true;
    run.system_message(name, errno);
    return;
  }
  run.read_input(fd, name, chunk);
  ::close(fd);
}

}  // namespace

int run_requests(int in_fd, int out_fd) {
  RequestRun run;
  start_run(run, out_fd, -1);
  std::string chunk(READ_CHUNK, '\0');
  run.read_input(in_fd, {}, chunk);
  return run.finish();
}

int run_request_files(std::span<const char* const> names, int out_fd, int err_fd) {
  RequestRun run;
  start_run(run, out_fd, err_fd);
  std::string chunk(READ_CHUNK, '\0');
  if (names.empty()) run.read_input(STDIN_FILENO, STANDARD_INPUT_NAME, chunk);
  for (const char* name : names) {
    if (run.write_failed || end_requested()) break;
    read_named_input(run, name, chunk);
  }
  return run.finish();
}
