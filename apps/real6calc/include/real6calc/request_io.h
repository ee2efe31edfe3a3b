#pragma once

// What reading requests needs of the system, on POSIX and on Windows.

#include <string>
#include <vector>

#include "command_line/command_line.h"

// Whether a read of `fd` would return at once (a file always does; an error
// is left to the read).
bool input_ready(int fd);

// Whether two descriptors write to one place (`2>&1`, both the terminal):
// the same open file, pipe or device.
bool same_destination(int fd, int other_fd);

// The arguments after the program's name, in UTF-8: on Windows from the wide
// command line, as argv holds them in the ANSI code page, which may not
// hold them.
std::vector<std::string> command_arguments(int argc, char** argv);

// The named file (UTF-8) opened for reading, as a descriptor; -1 with errno
// set.
int open_request_file(const char* name);

// Standard input, output and error as the calculator needs them: past a
// file size limit a POSIX write fails with EFBIG and is reported as any
// other write failure, instead of the signal ending the process silently;
// Windows takes them as bytes, where it would turn each LF written into
// CR LF and stop reading at a Ctrl-Z.
void prepare_standard_streams();

// The system's own on the command line: /? on Windows, the manual pages
// on POSIX.
CommandHost command_host();
