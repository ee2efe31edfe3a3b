/*
 * Ends a run by calling the host's steps in a fixed order. Failures are reported only after the
 * modes are restored, and the result of the final screen decides both its message and the exit
 * code.
 */
#include "hosting/host_ending.h"

#include <cstdlib>

#include "platform/exit_codes.h"

uint8_t host_exit_code(uint8_t exit_code, bool screen_written) {
  return !screen_written && exit_code == 0 ? OUTPUT_FAILED_EXIT_CODE : exit_code;
}

void host_end(const HostEnding& steps, uint8_t exit_code) {
  void* const context = steps.context;
  steps.stop_events(context);
  const bool written = steps.finish_screen(context);
  steps.restore_modes(context);
  steps.leave_unread_input(context);
  if (!written) {
    uint32_t error = 0;
    if (const char* what = steps.screen_failure(context, &error)) {
      steps.say_failure(context, what, error);
    }
  }
  // A failed read is only reported; the exit code stays as it is.
  if (const uint32_t error = steps.read_error(context); error != 0) {
    steps.say_failure(context, "cannot read standard input", error);
  }
  steps.exit_process(context, host_exit_code(exit_code, written));
  std::abort();  // an exit that comes back is a broken host
}
