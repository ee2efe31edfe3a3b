#pragma once

// A descriptor that a signal handler writes into, so that a poll in the main
// flow wakes up: an eventfd, whose counter is read and written alike.
struct WakeEvent {
  int fd = -1;
};

bool open_wake_event(WakeEvent& event);

// Async-signal-safe; the counter never fills, so no wake-up is lost.
void wake(const WakeEvent& event);

// Empties it without blocking.
void drain(const WakeEvent& event);
