#include "frame/interrupt_handlers.h"

#include "frame/frame.h"
#include "frame/run_error_codes.h"

namespace {

Frame& frame_of(void* context) { return *static_cast<Frame*>(context); }

// First DOS function that works on handles; the older ones get FFFFh.
constexpr uint8_t FIRST_HANDLE_FUNCTION = 0x39;

}  // namespace

void divide_error_handler(void* frame, InterruptFrame& interrupt) {
  terminate_program(frame_of(frame), ERR_DIVISION_BY_ZERO,
                    interrupt.return_address);
}

void break_handler(void* frame, InterruptFrame&) {
  halt_program(frame_of(frame), EXIT_BREAK);
}

// Turns the critical error into a failed return of the DOS call, so the
// channel driver sees an ordinary error code.
void critical_error_handler(void* frame, InterruptFrame& interrupt) {
  interrupt.result =
      interrupt.failed_function >= FIRST_HANDLE_FUNCTION
          ? static_cast<uint16_t>(IO_CRITICAL_BASE +
                                  (interrupt.critical_code & 0x1F))
          : uint16_t{0xFFFF};
  // One call of 54h before going back, as every critical error makes; the
  // verify state it gives back is not needed, only the call.
  frame_of(frame).dos->get_verify_state();
}

void int3f_handler(void* frame, InterruptFrame& interrupt) {
  terminate_program(frame_of(frame), ERR_INT3F, interrupt.return_address);
}
