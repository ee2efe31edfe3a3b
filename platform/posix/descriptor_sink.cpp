/*
 * Adapts write_all to a ByteSink.
 */
#include "posix/descriptor_sink.h"

#include "posix/fd_io.h"

namespace {

int write_to_descriptor(void* context, const char* bytes, size_t count) {
  return write_all(*static_cast<const int*>(context), bytes, count).error;
}

}  // namespace

// The sink keeps only the address of `fd`, so that int must outlive it.
ByteSink descriptor_sink(const int& fd) {
  return ByteSink{const_cast<int*>(&fd), &write_to_descriptor};
}
