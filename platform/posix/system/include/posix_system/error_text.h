#pragma once

// The words for `error` (an errno value), or null for an error the system
// has no words for. Async-signal-safe, as a failure line may be written on
// the way out of a signal handler: no locale, no allocation.
const char* error_text(int error);
