#pragma once
#include <cstddef>

// Where a host's text goes: its descriptor or handle behind one call, so
// what writes the text needs no operating system of its own.
struct ByteSink {
  void* context = nullptr;
  // Writes all `count` bytes: 0, or the host's error code (errno,
  // GetLastError) of the write that stopped short.
  int (*write)(void* context, const char* bytes, size_t count) = nullptr;
};
