#include "posix/posix_host.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "hosting/host_ending.h"
#include "hosting/host_machine.h"
#include "hosting/transcript_hooks.h"
#include "platform/control_characters.h"
#include "platform/exit_codes.h"
#include "platform/named_keys.h"
#include "posix/descriptor_sink.h"
#include "posix/echoed_text.h"
#include "posix/fd_io.h"
#include "posix/posix_signals.h"
#include "posix/screen_charset.h"
#include "posix/standard_descriptors.h"
#include "posix/terminal_capabilities_found.h"
#include "posix_system/terminal_echo.h"

namespace {

void present_hook(void* context) { posix_host_present(*static_cast<PosixHost*>(context)); }
bool wait_for_key_hook(void* context) { return posix_host_wait_for_key(*static_cast<PosixHost*>(context)); }
void poll_keys_hook(void* context) { posix_host_poll_keys(*static_cast<PosixHost*>(context)); }

void bell_hook(void* context) {
  PosixHost& host = *static_cast<PosixHost*>(context);
  if (host.full_screen && host.screen.error == 0) write_all(host.output_fd, &CHAR_BEL, 1);
}

void before_scroll_hook(void* context, const ScrollRequest& request) {
  posix_host_before_scroll(*static_cast<PosixHost*>(context), request);
}

void cursor_set_hook(void* context, ScreenPos) {
  posix_host_cursor_set(*static_cast<PosixHost*>(context));
}

// What the signal handlers asked for since the main flow last looked.
void act_on_events(PosixHost& host) {
  if (host.events.breaks != host.breaks_seen) {
    host.breaks_seen = host.events.breaks;
    // The terminal's own cooked mode echoed ^C onto the screen where the
    // renderer does not know of it, so everything is drawn again.
    if (host.screen_echoes) terminal_screen_resumed(host.screen);
    // A transcript on a terminal that echoed the ^C: that stands for the row.
    if (host.echoes_break) {
      transcript_row_echoed(host.transcript, host.pc->read_cursor_position().row, false);
    }
    // The break empties the buffer: a key from a pipe or a file that waited
    // there is the next reader's again, as at any end. (A terminal's keys
    // typed ahead are dropped, its queue with them, at the end.)
    if (!host.input_is_terminal) key_buffer_emptied(host.keys, host.pc->keys_in_buffer() > 0);
    // The second half of the break key: its 0000h wakes a waiting editor.
    host.pc->store_break_key();
  }
  if (host.events.resumes != host.resumes_seen) {
    host.resumes_seen = host.events.resumes;
    // The terminal may have changed its size while the job was stopped: its
    // SIGWINCH went to the foreground job then, not to this one.
    if (host.full_screen) {
      terminal_screen_resized(host.screen);
      terminal_screen_resumed(host.screen);
    }
  }
  if (host.events.resizes != host.resizes_seen) {
    host.resizes_seen = host.events.resizes;
    if (host.full_screen) terminal_screen_resized(host.screen);
  }
}

// The bytes just read from the echoing terminal, the last `count` held: its
// echo showed them on the cursor's row, Enter's line end apart, which says
// the row stands there whole (transcript_row_echoed).
void note_echo(PosixHost& host, size_t count) {
  std::string shown;
  uint16_t columns = 0;
  for (size_t i = host.keys.end - count; i < host.keys.end; ++i) {
    const uint8_t byte = host.keys.bytes[i];
    if (byte == CHAR_LF) continue;
    // A terminal that echoes the break as ^C shows every control so (ECHOCTL).
    append_echoed_byte(shown, columns, byte, host.keys.eight_bit_codes == nullptr, host.echoes_break);
  }
  if (!shown.empty()) transcript_echoed(host.transcript, shown, columns);
}

// Waits up to `timeout` ms (-1: no limit) for input or a signal's wake-up and
// takes what came; false when nothing came in that time.
bool wait_and_read_input(PosixHost& host, int timeout) {
  settle_input(host.keys);
  pollfd fds[3] = {{host.wakeup.fd, POLLIN, 0}};
  nfds_t count = 1;
  const nfds_t input = input_room(host.keys) > 0 ? count++ : 0;
  if (input != 0) fds[input] = {host.keys.fd, POLLIN, 0};
  // No events asked: the poll reports only the error of a pipe whose reader
  // has gone, or the hang-up of a socket.
  const nfds_t output = host.output_reader_watched && host.transcript.error == 0 ? count++ : 0;
  if (output != 0) fds[output] = {host.output_fd, 0, 0};
  const int ready = poll(fds, count, timeout);
  if (ready < 0) {
    if (errno != EINTR) host.keys.ended = true;  // poll itself failed: no input can come
    return true;
  }
  if (ready == 0) return false;
  if (fds[0].revents != 0) drain(host.wakeup);
  // The next write would fail as a broken pipe: that is the run's failure
  // now, rather than a wait for keys whose answers can go nowhere.
  if (output != 0 && (fds[output].revents & (POLLERR | POLLHUP)) != 0) host.transcript.error = EPIPE;
  if (input != 0 && fds[input].revents != 0) {
    const size_t held = host.keys.end - host.keys.start;
    read_input(host.keys);
    if (host.terminal_echoes) note_echo(host, host.keys.end - host.keys.start - held);
    // Keys that came were likely typed on the screen's own echoing terminal
    // first, whether the program was waiting for them or only looking: the
    // echo has moved the terminal's cursor, so everything is drawn again
    // over it.
    if (host.screen_echoes) terminal_screen_resumed(host.screen);
  }
  return true;
}

// The next byte of a pipe whose last key was a CR taken as Enter, if it
// comes within the bound: a pipe's is only looked at, a byte-at-a-time
// reader's is read (as the byte after any lone CR is there).
int64_t monotonic_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

void wait_for_late_line_feed(KeyInput& keys) {
  const int64_t deadline = monotonic_ms() + LATE_LINE_FEED_TIMEOUT_MS;
  for (int64_t left = LATE_LINE_FEED_TIMEOUT_MS; left > 0; left = deadline - monotonic_ms()) {
    pollfd fd = {keys.fd, POLLIN, 0};
    const int ready = poll(&fd, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    if (!read_input(keys) || holds_partial_key(keys)) return;
  }
}

// What the program did not take stays for the next reader, a break or not.
// After a break in a terminal, what was typed ahead is dropped, and that
// includes the terminal's queue, all of it: those keys were typed before
// the user saw the break.
void leave_unread_input(PosixHost& host) {
  if (host.events.breaks != 0 && host.input_is_terminal) {
    tcflush(host.input_fd, TCIFLUSH);
    return;
  }
  const bool key_waiting = host.pc != nullptr && host.pc->keys_in_buffer() > 0;
  if (!key_waiting && awaits_late_line_feed(host.keys)) wait_for_late_line_feed(host.keys);
  give_back_unread(host.keys, key_waiting);
}

// Everything drawn so far reaches the terminal or the transcript's file. A
// failed write ends the run here, before the wait: a key typed blind would
// only show the failure later.
void show_before_wait(PosixHost& host) {
  if (host.full_screen) {
    posix_host_present(host);
  } else {
    posix_host_cursor_set(host);
    if (host.terminal_echoes) transcript_show_row_so_far(host.transcript, screen_view(*host.pc));
    transcript_flush(host.transcript);
  }
  const int error = host.full_screen ? host.screen.error : host.transcript.error;
  // An input that cannot be read either keeps its own code, as at the wait.
  const bool unreadable = host.keys.ended && host.keys.error != 0;
  if (error != 0) posix_host_end(host, unreadable ? INPUT_FAILED_EXIT_CODE : OUTPUT_FAILED_EXIT_CODE);
}

// The terminal this process's session controls: only there has it a
// foreground group (tcgetpgrp fails elsewhere). Another session's terminal
// (`setsid normals` at a prompt) belongs to that session's shell and jobs:
// raw keys would be taken from under it and its Ctrl-C and Ctrl-Z reach
// another process, so it gets the transcript and keeps its modes.
bool controlling_terminal(int fd) { return isatty(fd) != 0 && tcgetpgrp(fd) >= 0; }

bool stat_both(int a, int b, struct stat& sa, struct stat& sb) {
  return fstat(a, &sa) == 0 && fstat(b, &sb) == 0;
}

bool same_file(int a, int b) {
  struct stat sa {};
  struct stat sb {};
  return stat_both(a, b, sa, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// One terminal, whichever of its names each descriptor was opened by: the
// same device, or both the controlling terminal (/dev/tty is a device of its
// own that stands for it).
bool same_terminal(int a, int b) {
  struct stat sa {};
  struct stat sb {};
  if (!stat_both(a, b, sa, sb) || !S_ISCHR(sa.st_mode) || !S_ISCHR(sb.st_mode)) return false;
  return sa.st_rdev == sb.st_rdev || (tcgetsid(a) >= 0 && tcgetsid(b) >= 0);
}

PosixHost& of(void* context) { return *static_cast<PosixHost*>(context); }

// The steps of the end, in host_end's order.
void stop_events(void*) { block_posix_events(); }

bool finish_screen(void* context) {
  PosixHost& host = of(context);
  if (host.pc == nullptr) return host.transcript.error == 0;
  const ScreenView screen = screen_view(*host.pc);
  const bool written = host.full_screen ? terminal_screen_finish(host.screen, screen)
                                        : transcript_finish(host.transcript, screen);
  // The finish put the terminal's colours and cursor back itself.
  host.modes.screen_shown = 0;
  return written;
}

void restore_modes(void* context) { restore_terminal(of(context).modes); }
void leave_unread(void* context) { leave_unread_input(of(context)); }

const char* screen_failure(void* context, uint32_t* error) {
  const PosixHost& host = of(context);
  const int failed = host.full_screen ? host.screen.error : host.transcript.error;
  // Standard error on the failed file fails too, unless that descriptor was
  // only never open for writing (`1</dev/tty`).
  if (host.error_closed || (failed != EBADF && (same_file(host.error_fd, host.output_fd) ||
                                                same_terminal(host.error_fd, host.output_fd)))) {
    return nullptr;
  }
  // A break reaches the whole foreground job: the reader of a pipe died of
  // it too, and the broken pipe it leaves is no failure of this run.
  if (host.events.breaks != 0 && failed == EPIPE) return nullptr;
  *error = static_cast<uint32_t>(failed);
  return host.full_screen ? "cannot write the screen to the terminal"
                          : "cannot write the transcript to standard output";
}

uint32_t read_error(void* context) { return static_cast<uint32_t>(of(context).keys.error); }

void say_failure(void* context, const char* what, uint32_t error) {
  const PosixHost& host = of(context);
  if (!host.error_closed) write_failure_line(host.error_fd, what, static_cast<int>(error));
}

void exit_process(void*, uint8_t exit_code) { _exit(exit_code); }

}  // namespace

MachineConfig posix_machine_config(const PosixHost& host) {
  const TerminalSize size =
      host.full_screen ? terminal_size(host.output_fd) : TerminalSize{80, 25};
  return host_machine_config(size.columns, size.rows);
}

bool posix_host_open(PosixHost& host, unsigned held) {
  host.output_closed = (held & HELD_STDOUT) != 0;
  host.error_closed = (held & HELD_STDERR) != 0;
  host.input_is_terminal = isatty(host.input_fd) != 0;
  // A terminal that cannot address the cursor (TERM=dumb and the like) gets
  // the transcript, and so does one this process's session does not control.
  host.full_screen = controlling_terminal(host.output_fd) &&
                     find_terminal_capabilities(std::getenv("TERM"), host.terminal_caps);
  host.raw_keys = host.full_screen && host.input_is_terminal &&
                  same_terminal(host.input_fd, host.output_fd);
  termios input_modes {};
  host.terminal_echoes = !host.full_screen && host.input_is_terminal &&
                         same_terminal(host.input_fd, host.output_fd) &&
                         tcgetattr(host.input_fd, &input_modes) == 0 &&
                         (input_modes.c_lflag & ECHO) != 0;
  host.echoes_break = host.terminal_echoes && echoes_control_characters(input_modes);
  termios output_modes {};
  host.screen_echoes = host.full_screen && !host.raw_keys &&
                       tcgetattr(host.output_fd, &output_modes) == 0 &&
                       (output_modes.c_lflag & ECHO) != 0;
  host.keys.fd = host.input_fd;
  host.keys.eight_bit_codes = host.charset.key_codes;
  host.keys.source = host.raw_keys ? KeySource::TERMINAL : KeySource::PIPE;
  if (!key_input_open(host.keys)) return false;
  // A closed or write-only standard input cannot be read: the first wait
  // for a key says so, as a failed read would.
  const int input_flags = fcntl(host.input_fd, F_GETFL);
  if ((held & HELD_STDIN) != 0 || input_flags < 0 || (input_flags & O_ACCMODE) == O_WRONLY) {
    host.keys.ended = true;
    host.keys.error = EBADF;
  }
  struct stat output_file {};
  host.output_reader_watched = !host.full_screen && !host.output_closed &&
                               fstat(host.output_fd, &output_file) == 0 &&
                               (S_ISFIFO(output_file.st_mode) || S_ISSOCK(output_file.st_mode));
  host.transcript.sink = descriptor_sink(host.output_fd);
  host.transcript.glyphs = host.charset.glyphs;
  // A closed standard output is a failed one: nothing goes to the /dev/null
  // that holds it, and the end says so.
  if (host.output_closed) host.transcript.error = EBADF;
  if (!open_wake_event(host.wakeup)) return false;
  start_ending_signals(host);
  if (host.raw_keys) host.keys.line_ends_swapped = enter_raw_mode(host.modes, host.input_fd);
  if (host.full_screen) {
    // Before the first byte: a signal from here on puts the terminal back.
    host.modes.screen_fd = host.output_fd;
    const std::string_view restore = terminal_restore_sequence(host.terminal_caps);
    host.modes.screen_restore = restore.data();
    host.modes.screen_restore_length = restore.size();
    host.modes.screen_shown = 1;
    terminal_screen_start(host.screen, host.output_fd, *host.charset.glyphs, host.terminal_caps);
  }
  return true;
}

void posix_host_set_hooks(PosixHost& host, SimulatedPc& pc) {
  host.pc = &pc;
  HostHooks hooks;
  hooks.context = &host;
  hooks.present = &present_hook;
  hooks.wait_for_key = &wait_for_key_hook;
  hooks.poll_keys = &poll_keys_hook;
  hooks.bell = &bell_hook;
  hooks.before_scroll = &before_scroll_hook;
  hooks.cursor_set = &cursor_set_hook;
  pc.set_hooks(hooks);
}

void posix_host_set_hooks_and_signals(PosixHost& host, SimulatedPc& pc) {
  posix_host_set_hooks(host, pc);
  install_posix_signals(host);
}

void posix_host_end(PosixHost& host, uint8_t exit_code) {
  host_end(HostEnding{&host, &stop_events, &finish_screen, &restore_modes, &leave_unread,
                      &screen_failure, &read_error, &say_failure, &exit_process},
           exit_code);
}

void posix_host_present(PosixHost& host) {
  act_on_events(host);
  if (host.full_screen) {
    host.modes.screen_shown = 1;  // before the write: a signal in it restores
    terminal_screen_present(host.screen, screen_view(*host.pc));
  } else {
    posix_host_cursor_set(host);
  }
}

void posix_host_before_scroll(PosixHost& host, const ScrollRequest& request) {
  if (!host.full_screen) transcript_scroll_coming(host.transcript, *host.pc, request);
}

void posix_host_cursor_set(PosixHost& host) {
  if (!host.full_screen) transcript_cursor_set(host.transcript, *host.pc);
}

void posix_host_poll_keys(PosixHost& host) {
  act_on_events(host);
  push_decoded_keys(host.keys, *host.pc);
}

bool posix_host_wait_for_key(PosixHost& host) {
  SimulatedPc& pc = *host.pc;
  // What the program wrote before it asked for its first key is shown before
  // any key is read, even from an input that never pauses: a signal that
  // ends the run then finds it written.
  if (!host.keys_asked) {
    host.keys_asked = true;
    show_before_wait(host);
  }
  for (;;) {
    act_on_events(host);
    if (pc.keys_in_buffer() > 0) return true;
    if (push_decoded_keys(host.keys, pc) > 0) {
      if (host.terminal_echoes && host.keys.last_key == KEY_ENTER) {
        transcript_row_echoed(host.transcript, pc.read_cursor_position().row, true);
      }
      return true;
    }
    if (host.keys.ended && host.keys.error != 0) posix_host_end(host, INPUT_FAILED_EXIT_CODE);
    if (host.keys.ended) {
      // The end of input is an Enter, each time a key is asked for, so the
      // final wait ends.
      pc.push_key(KEY_ENTER);
      host.keys.key_bytes = 0;
      return true;
    }
    // Input that is there already is taken at once; only a real wait shows
    // the screen first.
    if (wait_and_read_input(host, 0)) continue;
    show_before_wait(host);
    const int timeout = partial_key_timeout(host.keys);
    if (!wait_and_read_input(host, timeout)) host.keys.timed_out = true;
  }
}
