#pragma once

// The signals that end a run early (SIGTERM, SIGHUP, SIGINT on POSIX): each
// is caught, so the answers written so far end on a line, and then ends the
// process as the signal itself would have.

// Catches them, except those the caller left ignored (nohup, a background
// job of a non-interactive shell).
void catch_ending_signals();

// Whether one of them has come.
bool end_requested();

// Ends the process by the signal that came, its handler put back first.
[[noreturn]] void end_as_requested();
