#pragma once

// The name the failure lines begin with: the last part of `argv0`, the
// program's argv[0] (null or empty leaves the lines without a name). Call it first
// thing in main; the string must live as long as the process.
void set_program_name(const char* argv0);

// One line on `fd`: the program's name, `what` failed, and the system's
// message for `error`. Async-signal-safe.
void write_failure_line(int fd, const char* what, int error);
