#pragma once
#include "hosting/standard_dos.h"

struct ConsoleHost;

// DOS on the Windows console host: the standard handles 0..2 are the
// process's standard input, output and error, Windows' error codes are
// mapped by DOS's table, and 4Ch ends the process through the host. The
// host must outlive what this gives.
NativeIo windows_native_io(ConsoleHost& host);
