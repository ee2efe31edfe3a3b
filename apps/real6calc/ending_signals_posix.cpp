#include "real6calc/ending_signals.h"

#include <csignal>
#include <cstdlib>

namespace {

constexpr int ENDING_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT};

// The signal that came, 0 before; the one process-wide state a handler needs.
volatile std::sig_atomic_t requested_signal = 0;

void note_signal(int signal_number) {
  if (requested_signal != 0) {
    // A second ending signal ends the process at once, should a write wait
    // on a reader that never reads.
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
    return;
  }
  requested_signal = signal_number;
}

}  // namespace

void catch_ending_signals() {
  for (int signal_number : ENDING_SIGNALS) {
    struct sigaction old {};
    if (::sigaction(signal_number, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = &note_signal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read that waits returns, and the run ends.
    action.sa_flags = 0;
    ::sigaction(signal_number, &action, nullptr);
  }
}

bool end_requested() { return requested_signal != 0; }

void end_as_requested() {
  const int signal_number = requested_signal;
  ::signal(signal_number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal_number);
  std::_Exit(128 + signal_number);
}
