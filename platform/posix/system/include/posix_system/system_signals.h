#pragma once
#include <span>

// The signals beyond POSIX's whose default action ends the process, as far
// as this system has them: SIGPWR, SIGSTKFLT.
std::span<const int> system_ending_signals();

// The real-time signals, SIGRTMIN to SIGRTMAX: false where there are none.
bool realtime_signals(int& first, int& last);
