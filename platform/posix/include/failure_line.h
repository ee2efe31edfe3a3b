#pragma once

// One line on `fd`: the program's name, `what` failed, and the system's
// message for `error`.
void write_failure_line(int fd, const char* what, int error);
