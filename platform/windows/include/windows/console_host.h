#pragma once
// Before windows.h, whose KEY_READ macro would stand in the machine's names.
#include "sim/simulated_pc.h"

#include <windows.h>

#include <cstdint>

#include "hosting/transcript.h"
#include "windows/byte_input.h"
#include "windows/console_screen.h"

// The Windows console host of one run: the standard handles, the console's
// modes as found, the screen (the console's buffer, or the transcript), the
// keys (console input records, or the bytes of standard input) and the
// machine they drive.
struct ConsoleHost {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE output = INVALID_HANDLE_VALUE;
  HANDLE error = INVALID_HANDLE_VALUE;
  bool input_is_console = false;
  bool error_is_console = false;
  // The screen is drawn in the console standard output is. Else the
  // transcript goes there.
  bool full_screen = false;
  // Keys are the console's input records: its input is ours, in our modes,
  // when the screen is drawn there. A console that is only standard input
  // keeps its own line mode, untouched, and gives bytes.
  bool console_keys = false;

  DWORD input_mode = 0;  // as found, put back at every end
  DWORD output_mode = 0;
  bool input_mode_changed = false;
  bool output_mode_known = false;
  // How the modes are set: SetConsoleMode, or a test's stand-in.
  BOOL(WINAPI* set_console_mode)(HANDLE, DWORD) = &SetConsoleMode;

  // Set by the console's control handler (another thread): the break key.
  HANDLE wakeup = nullptr;
  volatile LONG breaks = 0;
  LONG breaks_seen = 0;
  volatile LONG ending = 0;

  ConsoleScreen screen;
  Transcript transcript;
  ByteInput bytes;
  // The keys of the bytes' code page, the console's input one.
  uint8_t byte_key_codes[128] = {};
  // The transcript's glyphs, in the console's output code page.
  GlyphTable transcript_glyphs;
  // A key of the console's with repeats left to go into the buffer.
  BiosKey held_key = 0;
  uint16_t held_key_count = 0;
  bool input_ended = false;

  SimulatedPc* pc = nullptr;
};

// Looks at the standard handles and, when the screen is drawn in the
// console, takes its size and sets its input modes; installs the control
// handler.
void console_host_open(ConsoleHost& host);

// The machine of this console: its window's size (at least two rows) and
// colours when the screen is drawn there; else 80 x 25 in 07h.
MachineConfig console_machine_config(const ConsoleHost& host);

// Wires the machine's hooks to the host.
void console_host_attach(ConsoleHost& host, SimulatedPc& pc);

// The end of the run (host_end): the final screen or the rest of the transcript, the
// console's modes and cursor as found, and the process ends with
// `exit_code`, or 101 when the screen could not be written and the code
// would have been 0; that failure is said on standard error in one line,
// unless standard error is where the screen went, and so is a failed read
// of standard input (which ends the run with 100 when a key is wanted).
[[noreturn]] void console_host_end(ConsoleHost& host, uint8_t exit_code);

// The console's modes as found, from any thread; safe to call twice.
void restore_console(ConsoleHost& host);

// The console's control handler, on its own thread. Ctrl-C (from a console
// that is not our key source) and Ctrl-Break: the break key's interrupt at
// once, as the PC's keyboard raises it, and the main flow woken to put the
// key in; TRUE, handled. Closing the console, logging off and shutting down
// end the process by default (FALSE), after the modes are put back.
BOOL console_control(ConsoleHost& host, DWORD event);

// Hook bodies.
void console_host_present(ConsoleHost& host);
bool console_host_wait_for_key(ConsoleHost& host);
void console_host_poll_keys(ConsoleHost& host);
void console_host_cursor_set(ConsoleHost& host);
