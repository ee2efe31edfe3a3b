#pragma once

// A pipe that a signal handler writes one byte into, so that a poll in the
// main flow wakes up.
struct SelfPipe {
  int read_fd = -1;
  int write_fd = -1;
};

bool open_self_pipe(SelfPipe& pipe);

// Async-signal-safe; a full pipe already wakes the reader, so nothing is lost.
void wake(const SelfPipe& pipe);

// Empties the pipe without blocking.
void drain(const SelfPipe& pipe);
