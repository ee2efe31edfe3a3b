#pragma once
#include <cstdint>

// The low end of the running thread's stack as the thread library reports
// it (pthread_getattr_np, which for the initial thread reads the memory
// map); false where the system has no such call: then only the initial
// thread's stack is known (initial_stack_top).
bool reported_stack_low_end(uintptr_t& low);
