/*
 * Does the system side of reading requests with POSIX calls, repeating a poll or an open that a
 * signal interrupted.
 */
#include "real6calc/request_io.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

bool input_ready(int fd) {
  pollfd p{fd, POLLIN, 0};
  int ready;
  do {
    ready = ::poll(&p, 1, 0);
  } while (ready < 0 && errno == EINTR);
  // A poll error, -1, counts as ready, so the read that follows reports it.
  return ready != 0;
}

bool same_destination(int fd, int other_fd) {
  struct stat a {}, b {};
  // Inode numbers repeat across devices, so both must match.
  return ::fstat(fd, &a) == 0 && ::fstat(other_fd, &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

std::vector<std::string> command_arguments(int argc, char** argv) {
  // With argc 0 there is no program name to skip.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

int open_request_file(const char* name) {
  int fd;
  do {
    fd = ::open(name, O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

void prepare_standard_streams() { std::signal(SIGXFSZ, SIG_IGN); }

CommandHost command_host() { return CommandHost{.manual_pages = true}; }
