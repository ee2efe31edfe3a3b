/*
 * Adapts write_whole to a ByteSink whose context is the address of the caller's HANDLE, which must
 * outlive the sink.
 */
#include "windows/handle_sink.h"

#include "windows/handle_io.h"

namespace {

int write_to_handle(void* context, const char* bytes, size_t count) {
  return static_cast<int>(write_whole(*static_cast<const HANDLE*>(context), bytes, count).error);
}

}  // namespace

ByteSink handle_sink(const HANDLE& handle) {
  return ByteSink{const_cast<HANDLE*>(&handle), &write_to_handle};
}
