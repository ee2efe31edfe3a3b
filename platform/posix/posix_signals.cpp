#include "posix/posix_signals.h"

#include <csignal>
#include <unistd.h>

#include "platform/code_location.h"
#include "posix/fd_io.h"
#include "posix/posix_host.h"
#include "posix_system/system_signals.h"

namespace {

// The one process-wide pointer: the host the signal handlers act on.
PosixHost* g_signal_host = nullptr;

// Every catchable signal whose default action ends the process (SIGINT,
// the break key, and SIGFPE, the divide error, aside; SIGPIPE and SIGXFSZ
// are ignored, so they become write errors), those of this system beyond
// POSIX's and the real-time signals, added at run time: the terminal is
// restored on the way.
constexpr int ENDING_SIGNALS[] = {SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV,   SIGBUS,  SIGILL,
                                  SIGABRT, SIGTRAP, SIGSYS,  SIGUSR1,   SIGUSR2, SIGALRM,
                                  SIGVTALRM, SIGPROF, SIGXCPU, SIGIO};
constexpr int OTHER_HANDLED_SIGNALS[] = {SIGINT, SIGTSTP, SIGCONT, SIGWINCH, SIGFPE};

// `act` for each ending signal.
template <typename Act>
void each_ending_signal(Act act) {
  for (int sig : ENDING_SIGNALS) act(sig);
  for (int sig : system_ending_signals()) act(sig);
  int first = 0;
  int last = -1;
  if (realtime_signals(first, last)) {
    for (int sig = first; sig <= last; ++sig) act(sig);
  }
}

sigset_t ending_set() {
  sigset_t set;
  sigemptyset(&set);
  each_ending_signal([&](int sig) { sigaddset(&set, sig); });
  return set;
}

sigset_t events_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : OTHER_HANDLED_SIGNALS) sigaddset(&set, sig);
  return set;
}

sigset_t handled_set() {
  sigset_t set = ending_set();
  for (int sig : OTHER_HANDLED_SIGNALS) sigaddset(&set, sig);
  return set;
}

void unblock(int sig) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// SIG_DFL or SIG_IGN.
void set_disposition(int sig, void (*disposition)(int)) {
  struct sigaction action {};
  action.sa_handler = disposition;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

// The handler's own signal again, now with its default action.
void reraise(int sig) {
  set_disposition(sig, SIG_DFL);
  unblock(sig);
  raise(sig);
}

void on_interrupt(int) {
  PosixHost* host = g_signal_host;
  if (host == nullptr || host->pc == nullptr) return;
  host->events.breaks = host->events.breaks + 1;
  host->pc->raise_break_interrupt();
  wake(host->wakeup);
}

void on_ending(int sig) {
  if (g_signal_host != nullptr) restore_terminal(g_signal_host->modes);
  reraise(sig);
}

void on_stop(int sig);

// `mask` is handled_set() (or events_set(), for the handlers that may stop),
// made once for all the handlers that share it: one handler at a time;
// SIGCONT waits until a stop's handler is done.
void install(int sig, void (*handler)(int), const sigset_t& mask) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  action.sa_mask = mask;
  sigaction(sig, &action, nullptr);
}

// Raw mode back, and the main flow told to repaint everything. From the
// background the mode change stops the process by SIGTTOU, inside this
// handler: an ending signal that comes while it is stopped (`kill %1`) must
// end it once continued, so there the handler's mask does not hold those
// back. In the foreground they wait, so none comes between the change and
// its note.
void resume(PosixHost& host) {
  const int fd = host.modes.terminal.fd;
  const bool background = host.modes.saved && tcgetpgrp(fd) != getpgrp();
  const sigset_t ending = ending_set();
  if (background) sigprocmask(SIG_UNBLOCK, &ending, nullptr);
  reenter_raw_mode(host.modes);
  if (background) sigprocmask(SIG_BLOCK, &ending, nullptr);
  host.events.resumes = host.events.resumes + 1;
  wake(host.wakeup);
}

// The stop's and the resume's handlers hold back the other events only: they
// can stop the process (by the stop itself, or by SIGTTOU when raw mode comes
// back from the background, after `bg`), and while it is stopped an ending
// signal must still end it once the shell's SIGCONT comes (`kill %1`).
void on_stop(int sig) {
  PosixHost* host = g_signal_host;
  if (host != nullptr) restore_terminal(host->modes);
  reraise(sig);
  // Here after the resume, or at once when no stop came (the kernel stops no
  // orphaned process group): either way the terminal is ours again. Raw mode
  // from the background stops the process by SIGTTOU, as it should.
  set_disposition(SIGTTOU, SIG_DFL);
  install(sig, &on_stop, events_set());
  if (host != nullptr) resume(*host);
}

void on_continue(int) {
  if (g_signal_host != nullptr) resume(*g_signal_host);
}

void on_resize(int) {
  PosixHost* host = g_signal_host;
  if (host == nullptr) return;
  host->events.resizes = host->events.resizes + 1;
  wake(host->wakeup);
}

// Codes of a signal some process sent (kill, sigqueue, tgkill), not a fault.
bool sent_by_a_process(const siginfo_t* info) { return info->si_code <= 0; }

// A divide error: interrupt 00h with the place of the faulting instruction.
// Its handler ends the process; should it come back, the instruction would
// only fault again, so the process ends by the signal. A SIGFPE another
// process sent is no fault of the program's: it only ends the process.
void on_divide_error(int sig, siginfo_t* info, void*) {
  PosixHost* host = g_signal_host;
  if (host != nullptr && host->pc != nullptr && !sent_by_a_process(info)) {
    InterruptFrame frame{};
    frame.number = 0x00;
    frame.return_address = code_location(info->si_addr, host->pc->config().psp_segment);
    host->pc->raise_interrupt(frame);
  }
  if (host != nullptr) restore_terminal(host->modes);
  reraise(sig);
}

}  // namespace

void block_posix_signals() {
  const sigset_t set = handled_set();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

void block_posix_events() {
  const sigset_t set = events_set();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

void start_ending_signals(PosixHost& host) {
  g_signal_host = &host;
  if (host.full_screen) {
    const sigset_t handled = handled_set();
    each_ending_signal([&](int sig) { install(sig, &on_ending, handled); });
  }
  const sigset_t ending = ending_set();
  sigprocmask(SIG_UNBLOCK, &ending, nullptr);
}

void install_posix_signals(PosixHost& host) {
  start_ending_signals(host);
  const sigset_t handled = handled_set();
  install(SIGINT, &on_interrupt, handled);
  // These put the terminal back on the way to a stop or an end and redraw
  // after: a host that leaves the terminal as it found it (a transcript)
  // keeps their default actions, which then do the same.
  if (host.full_screen) {
    install(SIGTSTP, &on_stop, events_set());
    install(SIGCONT, &on_continue, events_set());
    install(SIGWINCH, &on_resize, handled);
  }

  struct sigaction divide {};
  divide.sa_sigaction = &on_divide_error;
  divide.sa_flags = SA_SIGINFO;
  divide.sa_mask = handled;
  sigdelset(&divide.sa_mask, SIGFPE);
  sigaction(SIGFPE, &divide, nullptr);

  set_disposition(SIGPIPE, SIG_IGN);
  set_disposition(SIGXFSZ, SIG_IGN);

  sigprocmask(SIG_UNBLOCK, &handled, nullptr);
}
