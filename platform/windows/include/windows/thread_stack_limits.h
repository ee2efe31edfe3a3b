#pragma once
#include <cstddef>

// Bytes of the running thread's stack left below `stack_pointer`, from the
// thread's own limits, less the guard pages at its end whose touch is a
// stack overflow; SIZE_MAX when the limits cannot be read or the pointer is
// not on this stack.
size_t thread_stack_left(const void* stack_pointer);
