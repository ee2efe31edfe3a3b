#pragma once
#include <cstdint>

// A host's own steps of the end of a run, in the order host_end takes them.
// Each function gets `context`.
struct HostEnding {
  void* context = nullptr;
  // No break, stop or resize may cut into the last screen.
  void (*stop_events)(void* context) = nullptr;
  // The final screen, or the rest of the transcript: whether the screen was
  // written whole, this time and every time before.
  bool (*finish_screen)(void* context) = nullptr;
  // The terminal's or the console's modes as found.
  void (*restore_modes)(void* context) = nullptr;
  // What the program did not read stays for the next reader; after a
  // break, what was typed ahead is dropped.
  void (*leave_unread_input)(void* context) = nullptr;
  // What failed, in the host's words ("cannot write the screen to the
  // terminal"), and its error code; nullptr when standard error is where the
  // screen went, so that there is no place to say it.
  const char* (*screen_failure)(void* context, uint32_t* error) = nullptr;
  // The failed read of standard input's error code, 0 when none failed.
  uint32_t (*read_error)(void* context) = nullptr;
  // One line on standard error: the program, what failed, why.
  void (*say_failure)(void* context, const char* what, uint32_t error) = nullptr;
  // Ends the process with `exit_code`; never returns.
  void (*exit_process)(void* context, uint8_t exit_code) = nullptr;
};

// The end of a run: the events stopped, the final screen or the rest of the
// transcript, the modes back, unread input left, a failed screen and a
// failed read said on standard error, and the process ends with
// `exit_code`, or with 101 when the screen could not be written and the
// code would have been 0.
[[noreturn]] void host_end(const HostEnding& steps, uint8_t exit_code);

// The exit code of an ending whose screen was written whole or not.
uint8_t host_exit_code(uint8_t exit_code, bool screen_written);
