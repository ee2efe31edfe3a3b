#pragma once

// What reading requests needs of the system, on POSIX and on Windows.

// Whether a read of `fd` would return at once (a file always does; an error
// is left to the read).
bool input_ready(int fd);

// The named file opened for reading, as a descriptor; -1 with errno set.
int open_request_file(const char* name);

// Standard input, output and error as bytes: Windows would otherwise turn
// each LF written into CR LF and stop reading at a Ctrl-Z.
void use_binary_standard_streams();
