// A program for the browser tests that does what the first key typed picks:
//   k  writes each key after it as its BIOS key in hex, a line each, until
//      Enter, then ends with exit code 0
//   b  rings the bell (BEL through DOS), then ends with exit code 0
//   d  a real division by zero: run-time error 200 where it was called
//   s  a recursion that runs the module's stack down: run-time error 202
//   v  interrupt 00h raised through the vector table, as a divide fault
//      enters it on a PC: the frame's handler, run-time error 200
//   t  an integer division by zero in WebAssembly, which traps: the module
//      stops at once, no handler of its own can run
// Any other key ends it with exit code 0.
#include <cstdint>

#include "code_location.h"
#include "frame.h"
#include "platform.h"
#include "real_operations.h"
#include "web_host.h"

namespace {

void write_text(Dos& dos, const char* text) {
  for (; *text != 0; ++text) dos.direct_console_output(static_cast<uint8_t>(*text));
}

void echo_keys(Platform& platform) {
  constexpr char HEX[] = "0123456789ABCDEF";
  for (;;) {
    const BiosKey key = platform.keyboard.get_keystroke();
    const char line[] = {HEX[key >> 12], HEX[(key >> 8) & 15], HEX[(key >> 4) & 15],
                         HEX[key & 15], '\r', '\n', 0};
    write_text(platform.dos, line);
    if (key == 0x1C0D) return;
  }
}

// Each level holds a frame of its own: the write after the call keeps the
// compiler from turning the recursion into a loop. Ends only in the stack
// check's run-time error.
__attribute__((noinline)) void recurse(Frame& frame, uint32_t depth) {
  volatile uint8_t locals[256];
  locals[0] = static_cast<uint8_t>(depth);
  check_stack(frame, sizeof locals);
  if (depth < UINT32_MAX) recurse(frame, depth + 1);
  locals[1] = locals[0];
}

__attribute__((noinline)) void raise_divide_interrupt(Frame& frame) {
  InterruptFrame interrupt{};
  interrupt.number = 0x00;
  interrupt.return_address = code_location(__builtin_return_address(0), frame.state.psp_segment);
  frame.dos->raise_interrupt(interrupt);
}

// Volatile, so the division is made at run time, as a division.
volatile int32_t dividend = 7;
volatile int32_t zero = 0;

void run_probe_program(Platform& platform) {
  static Frame frame;
  start_runtime(frame, platform.dos);
  write_text(platform.dos, "k b d s v t?\r\n");
  switch (platform.keyboard.get_keystroke() & 0xFF) {
    case 'k': echo_keys(platform); break;
    case 'b': platform.dos.direct_console_output(0x07); break;
    case 'd': real_div(frame, Real6{}, Real6{}); break;
    case 's': recurse(frame, 0); break;
    case 'v': raise_divide_interrupt(frame); break;
    case 't': {
      const int32_t quotient = dividend / zero;
      zero = quotient;
      break;
    }
    default: break;
  }
  halt_program(frame, 0);
}

}  // namespace

int main(int argc, char** argv) { web_run(&run_probe_program, argc, argv); }
