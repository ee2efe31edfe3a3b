#include "posix_system/thread_stack_bounds.h"

// POSIX lets a thread's creator set its stack but no one read it back.
bool reported_stack_low_end(uintptr_t&) { return false; }
