#pragma once

// A descriptor that a signal handler writes into, so that a poll in the main
// flow wakes up: an eventfd where the system has one (its counter never
// fills), else a self-pipe (a full pipe already holds a wake-up).
struct WakeEvent {
  int fd = -1;        // polled and drained
  int write_fd = -1;  // woken; the same descriptor as `fd` for an eventfd
};

// Both ends close-on-exec and non-blocking.
bool open_wake_event(WakeEvent& event);
void close_wake_event(WakeEvent& event);

// Async-signal-safe, errno kept; no wake-up is lost, however many come
// before a drain.
void wake(const WakeEvent& event);

// Takes every wake-up so far, without blocking: `fd` is not ready again
// until the next wake.
void drain(const WakeEvent& event);
