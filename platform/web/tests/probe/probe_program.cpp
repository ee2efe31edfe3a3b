// A program for the browser tests that does what the first key typed picks:
//   k  writes each key after it as its BIOS key in hex, a line each, until
//      Enter, then ends with exit code 0
//   u  writes each key after it, until Enter, as its BIOS key in hex and
//      the key the simulated PC's US layout gives for its character, a line
//      each, then ends with exit code 0
//   g  shows the 256 character codes, 64 a row from row 1 on, without
//      acting on any, then ends with exit code 0 at the next key
//   b  rings the bell (BEL through DOS), then ends with exit code 0
//   d  a real division by zero: run-time error 200 where it was called
//   s  a recursion that runs the module's stack down: run-time error 202
//   v  interrupt 00h raised through the vector table, as a divide fault
//      enters it on a PC: the frame's handler, run-time error 200
//   t  an integer division by zero in WebAssembly, which traps: the module
//      stops at once, no handler of its own can run
// Any other key ends it with exit code 0.
#include <cstdint>

#include "frame/frame.h"
#include "frame/real_operations.h"
#include "platform/code_location.h"
#include "platform/platform.h"
#include "sim/us_layout.h"
#include "web/web_host.h"

namespace {

void write_text(Dos& dos, const char* text) {
  for (; *text != 0; ++text) dos.direct_console_output(static_cast<uint8_t>(*text));
}

void write_hex(Dos& dos, uint16_t value) {
  constexpr char HEX[] = "0123456789ABCDEF";
  const char text[] = {HEX[value >> 12], HEX[(value >> 8) & 15], HEX[(value >> 4) & 15],
                       HEX[value & 15], 0};
  write_text(dos, text);
}

void echo_keys(Platform& platform, bool with_us_key) {
  for (;;) {
    const BiosKey key = platform.keyboard.get_keystroke();
    write_hex(platform.dos, key);
    if (with_us_key) {
      write_text(platform.dos, " ");
      write_hex(platform.dos, us_key_for(static_cast<uint8_t>(key)));
    }
    write_text(platform.dos, "\r\n");
    if (key == 0x1C0D) return;
  }
}

// Through the BIOS's write of a character and attribute, which shows a
// control code's glyph where the teletype would act on it.
void show_every_code(Platform& platform) {
  for (unsigned code = 0; code < 256; ++code) {
    platform.video.set_cursor_position(
        ScreenPos{static_cast<uint8_t>(code % 64), static_cast<uint8_t>(1 + code / 64)});
    platform.video.write_character_attribute(static_cast<uint8_t>(code), 0x07, 1);
  }
  platform.video.set_cursor_position(ScreenPos{0, 5});
  platform.keyboard.get_keystroke();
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
  write_text(platform.dos, "k u g b d s v t m?\r\n");
  switch (platform.keyboard.get_keystroke() & 0xFF) {
    case 'k': echo_keys(platform, false); break;
    case 'u': echo_keys(platform, true); break;
    case 'g': show_every_code(platform); break;
    case 'b': platform.dos.direct_console_output(0x07); break;
    case 'd': real_div(frame, Real6{}, Real6{}); break;
    case 's': recurse(frame, 0); break;
    case 'v': raise_divide_interrupt(frame); break;
    // The video mode and its columns, as the program finds them at start.
    case 'm': {
      const VideoModeInfo mode = platform.video.read_video_mode();
      write_hex(platform.dos, static_cast<uint16_t>(mode.mode << 8 | mode.columns));
      break;
    }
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
