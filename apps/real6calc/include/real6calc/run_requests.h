#pragma once
#include <span>

// Exit status of a run: every line answered or silent, some line invalid, or
// the requests could not be read or the answers not written.
inline constexpr int RUN_ALL_VALID = 0;
inline constexpr int RUN_SOME_INVALID = 1;
inline constexpr int RUN_IO_FAILED = 2;

// Answers every request line read from in_fd onto out_fd, buffered both ways;
// the answers so far are written out whenever a read would wait.
// A line longer than REQUEST_LINE_MAX is skipped unread up to its LF and
// answered invalid; a last line without LF is still a line.
int run_requests(int in_fd, int out_fd);

// The same over the files named, in order ("-" is standard input; none at
// all means standard input alone), answers on out_fd. Each invalid line, a
// file that cannot be opened or read and answers that cannot be written also
// give one line on err_fd: "real6calc: NAME:LINE: reason" for a line. A file
// that cannot be opened is passed over and the run ends with RUN_IO_FAILED.
int run_request_files(std::span<const char* const> names, int out_fd, int err_fd);
