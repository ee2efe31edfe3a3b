#include "console/console_operations.h"

// May run inside a signal handler: one lock-free store, no calls.
void break_key_hook(void* console, InterruptFrame&) {
  ConsoleState& state = static_cast<Console*>(console)->state;
  if (state.break_check_enabled != 0) state.break_pending.store(1, std::memory_order_relaxed);
}
