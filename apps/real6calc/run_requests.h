#pragma once

// Exit status of a run: every line answered or silent, some line invalid, or
// the requests could not be read or the answers not written.
inline constexpr int RUN_ALL_VALID = 0;
inline constexpr int RUN_SOME_INVALID = 1;
inline constexpr int RUN_IO_FAILED = 2;

// Answers every request line read from in_fd onto out_fd, buffered both ways.
// A line longer than REQUEST_LINE_MAX is skipped unread up to its LF and
// answered invalid; a last line without LF is still a line.
int run_requests(int in_fd, int out_fd);
