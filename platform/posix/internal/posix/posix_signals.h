#pragma once

struct PosixHost;

// Holds back the signals the host handles (and those that would end it),
// from the very start until their handlers can reach a host and a machine.
void block_posix_signals();

// The handled signals but the ending ones: the host's end, which may stop
// by SIGTTOU on its last writes, can still be ended then.
void block_posix_events();

// Makes `host` the one the handlers act on and lets the ending signals in,
// with handlers that restore the terminal when the screen is drawn there:
// before the terminal is first changed, since that change can stop the
// process by SIGTTOU (a job started in the background), and nothing that
// ends it may be held back while it is stopped.
void start_ending_signals(PosixHost& host);

// Makes `host` the one the handlers act on, installs them over whatever was
// inherited (a background job may start with SIGINT ignored), ignores
// SIGPIPE and lets the signals in.
//
// SIGINT is the break key: interrupt 1Bh through the machine, and a wake-up
// for the main flow, which puts the break key into the keyboard buffer.
// SIGFPE enters vector 00h at the faulting place. When the screen is drawn
// on a terminal: SIGTERM, SIGHUP, SIGQUIT and the crash signals restore the
// terminal and end the process by the same signal; SIGTSTP restores the
// terminal and stops; SIGCONT re-enters raw mode and repaints everything;
// SIGWINCH repaints at the new size. A transcript run, which never changes
// the terminal, leaves those signals as it found them.
void install_posix_signals(PosixHost& host);

