#pragma once
#include <csignal>
#include <cstdint>

#include "hosting/transcript.h"
#include "posix/cached_thread_stack.h"
#include "posix/key_input.h"
#include "posix/raw_mode.h"
#include "posix/screen_charset.h"
#include "posix/terminal_screen.h"
#include "posix_system/wake_event.h"
#include "sim/simulated_pc.h"

// What the signal handlers report to the main flow; each a count the
// handler raises and the main flow compares with what it has seen.
struct SignalEvents {
  volatile sig_atomic_t breaks = 0;   // SIGINT: the break key
  volatile sig_atomic_t resumes = 0;  // SIGCONT: repaint everything
  volatile sig_atomic_t resizes = 0;  // SIGWINCH
};

// The Linux host of one run: the process's descriptors, the terminal's
// modes, the screen (full-screen terminal or transcript), the keyboard and
// the machine they drive.
struct PosixHost {
  int input_fd = 0;
  int output_fd = 1;
  int error_fd = 2;
  bool input_is_terminal = false;
  // The screen is drawn on standard output: a terminal that can address the
  // cursor. Else the transcript goes there.
  bool full_screen = false;
  // Keys come raw from the terminal the screen is drawn on. A terminal that
  // is only standard input keeps its own cooked mode, untouched.
  bool raw_keys = false;
  // The transcript goes to the terminal the keys come from, in its cooked
  // mode with its echo on: what the terminal echoed is not written again.
  bool terminal_echoes = false;
  bool echoes_break = false;  // ... and Ctrl-C there as ^C
  // The screen's terminal is in its own cooked mode with its echo on (the
  // keys come from elsewhere, `cat | normals`): what is typed there lands on
  // the screen where the renderer does not know of it.
  bool screen_echoes = false;
  // Closed at start and held with /dev/null (hold_standard_descriptors).
  bool output_closed = false;
  bool error_closed = false;
  bool keys_asked = false;  // the program has waited for a key
  // Standard output is a pipe or socket that gets the transcript: a wait
  // for a key also watches for its reader leaving.
  bool output_reader_watched = false;

  // The locale's character set, for the screen, the transcript and the keys.
  LocaleCharset charset{&UTF8_GLYPHS, nullptr};
  TerminalModes modes;
  WakeEvent wakeup;
  SignalEvents events;
  sig_atomic_t breaks_seen = 0;
  sig_atomic_t resumes_seen = 0;
  sig_atomic_t resizes_seen = 0;

  TerminalScreen screen;  // when standard output is a terminal
  TerminalCapabilities terminal_caps;  // that terminal's, from its TERM
  Transcript transcript;  // when it is not
  SimulatedPc* pc = nullptr;
  ThreadStack stack;  // the running thread's, for DOS's stack measure

  KeyInput keys;  // last: most of it is a buffer that few runs fill
};

// The size of the simulated screen: the terminal's at start (at least two
// rows), when the screen is drawn on one; else 80 x 25.
MachineConfig posix_machine_config(const PosixHost& host);

// Looks at the descriptors (`held`: what hold_standard_descriptors held),
// opens the wake event, and when the screen is drawn on a terminal clears it,
// putting it in raw mode when the keys come from it too. Call with the host
// signals blocked.
bool posix_host_open(PosixHost& host, unsigned held = 0);

// Wires the machine's hooks to the host.
void posix_host_set_hooks(PosixHost& host, SimulatedPc& pc);

// posix_host_set_hooks, then the signal handlers installed and the signals let in.
void posix_host_set_hooks_and_signals(PosixHost& host, SimulatedPc& pc);

// The end of the run (host_end): the final screen or the rest of the
// transcript, the terminal's modes back, and the process ends with
// `exit_code`, or with 101 when the screen could not be written and the code
// would have been 0. A screen that could not be written is said on standard
// error in one line, unless standard error is the same file.
[[noreturn]] void posix_host_end(PosixHost& host, uint8_t exit_code);

// Hook bodies, for tests that drive a host without the signal handlers.
void posix_host_present(PosixHost& host);
bool posix_host_wait_for_key(PosixHost& host);
void posix_host_poll_keys(PosixHost& host);
void posix_host_before_scroll(PosixHost& host, const ScrollRequest& request);
void posix_host_cursor_set(PosixHost& host);
