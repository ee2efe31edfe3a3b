#include "posix/terminfo_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* SYSTEM_PLACES[] = {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"};

// Room for a path; a longer one is not looked at.
constexpr size_t PATH_ROOM = 1024;

bool safe_name(std::string_view term) {
  return !term.empty() && term.find('/') == std::string_view::npos && term != "." &&
         term != ".." && term.size() < 256;
}

// The whole regular file at `path` into `buffer`: its size, or 0 when it
// is not one, cannot be read, or is larger than an entry can be. Opened
// without blocking, so that a FIFO put in the way cannot hold the start.
size_t read_file(const char* path, std::span<uint8_t> buffer) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return 0;
  struct stat st {};
  size_t total = 0;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<unsigned long long>(st.st_size) < buffer.size()) {
    // Normally one read; more only if the file grew or a read stopped short.
    while (total < buffer.size()) {
      const ssize_t n = read(fd, buffer.data() + total, buffer.size() - total);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n < 0) total = 0;
        break;
      }
      total += static_cast<size_t>(n);
    }
  }
  close(fd);
  return total >= buffer.size() ? 0 : total;
}

struct Path {
  char bytes[PATH_ROOM];
  size_t length = 0;
  bool fits = true;

  void add(std::string_view s) {
    if (!fits || s.size() >= PATH_ROOM - length) {
      fits = false;
      return;
    }
    std::memcpy(bytes + length, s.data(), s.size());
    length += s.size();
    bytes[length] = '\0';
  }
};

// `term`'s entry in directory `dir`, in either layout.
bool read_from(std::string_view dir, std::string_view term, std::span<uint8_t> buffer,
               TerminfoEntry& entry) {
  if (dir.empty()) return false;
  constexpr char HEX[] = "0123456789abcdef";
  const auto first = static_cast<unsigned char>(term[0]);
  const char letter[] = {term[0], '\0'};
  const char hex[] = {HEX[first >> 4], HEX[first & 15], '\0'};
  for (const char* sub : {letter, hex}) {
    Path path;
    path.add(dir);
    path.add("/");
    path.add(sub);
    path.add("/");
    path.add(term);
    if (!path.fits) return false;
    const size_t size = read_file(path.bytes, buffer);
    if (size > 0 && parse_terminfo_entry(buffer.first(size), entry) == TerminfoParse::OK) {
      return true;
    }
  }
  return false;
}

}  // namespace

TerminfoPlaces terminfo_places_from_environment() {
  return {std::getenv("TERMINFO"), std::getenv("HOME"), std::getenv("TERMINFO_DIRS")};
}

bool read_terminfo_entry(const char* term, const TerminfoPlaces& places,
                         std::span<uint8_t> buffer, TerminfoEntry& entry) {
  entry = TerminfoEntry{};
  if (term == nullptr || !safe_name(term) || buffer.size() < TERMINFO_READ_BYTES) return false;
  buffer = buffer.first(TERMINFO_READ_BYTES);
  if (places.terminfo != nullptr && read_from(places.terminfo, term, buffer, entry)) return true;
  if (places.home != nullptr && *places.home != '\0') {
    Path home;
    home.add(places.home);
    home.add("/.terminfo");
    if (home.fits && read_from({home.bytes, home.length}, term, buffer, entry)) return true;
  }
  if (places.terminfo_dirs != nullptr) {
    std::string_view dirs = places.terminfo_dirs;
    while (true) {
      const size_t colon = dirs.find(':');
      if (read_from(dirs.substr(0, colon), term, buffer, entry)) return true;
      if (colon == std::string_view::npos) break;
      dirs.remove_prefix(colon + 1);
    }
  }
  for (const char* dir : SYSTEM_PLACES) {
    if (read_from(dir, term, buffer, entry)) return true;
  }
  entry = TerminfoEntry{};
  return false;
}
