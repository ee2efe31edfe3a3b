#pragma once
#include <cstdint>

// The top of the initial thread's stack (the end of its highest page) and
// the page size, from what the process can tell without reading its memory
// map; false when it cannot. `stack_pointer` is on the running stack.
//
// The kernel copies the strings a process starts with (its arguments, its
// environment, the executable's name) in just under that top. Where the
// system says where the executable's name is (getauxval), the page above
// its end is the top; else the page above the highest of the environment's
// strings that still lie above the stack pointer. A system that puts more
// than a page above those strings has its stack left overstated by that.
bool initial_stack_top(const void* stack_pointer, uintptr_t& top, uintptr_t& page);
