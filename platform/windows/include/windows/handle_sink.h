#pragma once
#include <windows.h>

#include "hosting/byte_sink.h"

// A sink that writes whole to the handle `handle` holds (read at each
// write), and gives GetLastError when the handle refuses.
ByteSink handle_sink(const HANDLE& handle);
