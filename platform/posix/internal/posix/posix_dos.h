#pragma once
#include "hosting/standard_dos.h"

struct PosixHost;

// DOS on the POSIX host: the standard handles 0..2 are the process's
// descriptors 0..2, errno is mapped by DOS's table, and 4Ch ends the process
// through the host. The host must outlive what this gives.
NativeIo posix_native_io(PosixHost& host);
