#include "windows/console_host.h"

#include <algorithm>

#include "hosting/host_ending.h"
#include "hosting/host_machine.h"
#include "hosting/transcript_hooks.h"
#include "platform/exit_codes.h"
#include "platform/named_keys.h"
#include "windows/code_page_glyphs.h"
#include "windows/console_code_pages.h"
#include "windows/console_keys.h"
#include "windows/console_modes.h"
#include "windows/handle_io.h"
#include "windows/handle_sink.h"

namespace {


// The run the control handler acts on: the one process-wide pointer.
ConsoleHost* g_console_host = nullptr;

bool is_console(HANDLE handle, DWORD& mode) {
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode) != 0;
}

BOOL WINAPI on_console_control(DWORD event) {
  ConsoleHost* host = g_console_host;
  return host != nullptr ? console_control(*host, event) : FALSE;
}

void present_hook(void* context) { console_host_present(*static_cast<ConsoleHost*>(context)); }
bool wait_for_key_hook(void* context) {
  return console_host_wait_for_key(*static_cast<ConsoleHost*>(context));
}
void poll_keys_hook(void* context) { console_host_poll_keys(*static_cast<ConsoleHost*>(context)); }
void cursor_set_hook(void* context, ScreenPos) {
  console_host_cursor_set(*static_cast<ConsoleHost*>(context));
}

void bell_hook(void* context) {
  ConsoleHost& host = *static_cast<ConsoleHost*>(context);
  if (!host.full_screen || host.screen.error != 0) return;
  DWORD written = 0;
  WriteConsoleW(host.output, L"\a", 1, &written, nullptr);
}

void before_scroll_hook(void* context, const ScrollRequest& request) {
  ConsoleHost& host = *static_cast<ConsoleHost*>(context);
  if (!host.full_screen) transcript_scroll_coming(host.transcript, *host.pc, request);
}

// What the control handler asked for since the main flow last looked.
void act_on_events(ConsoleHost& host) {
  const LONG breaks = host.breaks;
  if (breaks != host.breaks_seen) {
    host.breaks_seen = breaks;
    // The second half of the break key: its 0000h wakes a waiting editor.
    host.pc->store_break_key();
  }
}

void handle_console_record(ConsoleHost& host, const INPUT_RECORD& record) {
  if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
    console_screen_resized(host.screen);
    return;
  }
  if (record.EventType != KEY_EVENT) return;
  const ConsoleKey key = console_key(record.Event.KeyEvent);
  if (key.kind == ConsoleKeyKind::BREAK) {
    InterlockedIncrement(&host.breaks);
    host.breaks_seen = host.breaks;
    host.pc->press_break();
  } else if (key.kind == ConsoleKeyKind::KEY) {
    host.held_key = key.key;
    host.held_key_count = key.count;
  }
}

// Keys go into the machine's buffer one at a time, when it is empty: a key
// there that the program never takes would be lost to the next reader.
int push_keys(ConsoleHost& host) {
  SimulatedPc& pc = *host.pc;
  if (pc.keys_in_buffer() > 0) return 0;
  if (host.console_keys) {
    if (host.held_key_count == 0 || !pc.push_key(host.held_key)) return 0;
    --host.held_key_count;
    return 1;
  }
  ByteInput& in = host.bytes;
  while (in.held > 0) {
    const KeyDecodeResult k = byte_input_key(in);
    if (k.status == KeyDecodeStatus::PARTIAL) return 0;
    if (k.status == KeyDecodeStatus::FOUND && !pc.push_key(k.key)) return 0;
    byte_input_used(in, k);
    if (k.status == KeyDecodeStatus::FOUND) return 1;
  }
  return 0;
}

// Takes what input there is without waiting; false when there was none.
bool read_input_now(ConsoleHost& host) {
  if (!host.console_keys) {
    const bool took = byte_input_take(host.bytes);
    host.input_ended = host.bytes.ended && host.bytes.held == 0;
    return took;
  }
  DWORD waiting = 0;
  if (!GetNumberOfConsoleInputEvents(host.input, &waiting)) {
    host.input_ended = true;
    return true;
  }
  if (waiting == 0) return false;
  INPUT_RECORD record{};
  DWORD read = 0;
  if (!ReadConsoleInputW(host.input, &record, 1, &read) || read == 0) return false;
  handle_console_record(host, record);
  return true;
}

// Blocks until input or a wake-up comes: on the console's input handle, or
// the byte reader's event, and the host's own event. Bytes that may begin
// a key wait for the rest as long as the decoder says: a lone Esc the Esc
// timeout, a sequence begun the report timeout.
void wait_for_input(ConsoleHost& host) {
  HANDLE handles[2] = {host.wakeup, nullptr};
  DWORD count = 1;
  if (host.console_keys) {
    handles[count++] = host.input;
  } else if (HANDLE reader = byte_input_wait_handle(host.bytes)) {
    handles[count++] = reader;
  } else {
    return;  // a byte is there at once
  }
  const int wait_ms =
      host.console_keys
          ? -1
          : partial_key_wait_ms({host.bytes.bytes, host.bytes.held}, host.bytes.eight_bit_codes);
  const DWORD woken = WaitForMultipleObjects(count, handles, FALSE,
                                             wait_ms >= 0 ? static_cast<DWORD>(wait_ms) : INFINITE);
  if (woken == WAIT_TIMEOUT) host.bytes.timed_out = true;
}

void show_before_wait(ConsoleHost& host) {
  if (host.full_screen) {
    console_host_present(host);
  } else {
    console_host_cursor_set(host);
    transcript_flush(host.transcript);
  }
}

// What the program did not take stays for the next reader; after a break,
// what was typed ahead is dropped, the console's queue with it.
void leave_unread_input(ConsoleHost& host) {
  if (host.breaks != 0) {
    if (host.input_is_console) FlushConsoleInputBuffer(host.input);
    return;
  }
  if (!host.console_keys) byte_input_finish(host.bytes);
}

ConsoleHost& of(void* context) { return *static_cast<ConsoleHost*>(context); }

// The steps of the end, in host_end's order.
void stop_events(void* context) { InterlockedExchange(&of(context).ending, 1); }

bool finish_screen(void* context) {
  ConsoleHost& host = of(context);
  if (host.pc == nullptr) {
    return host.full_screen ? host.screen.error == 0 : host.transcript.error == 0;
  }
  const ScreenView screen = screen_view(*host.pc);
  return host.full_screen ? console_screen_finish(host.screen, screen)
                          : transcript_finish(host.transcript, screen);
}

void restore_modes(void* context) { restore_console(of(context)); }
void leave_unread(void* context) { leave_unread_input(of(context)); }

const char* screen_failure(void* context, uint32_t* error) {
  const ConsoleHost& host = of(context);
  if (host.error == INVALID_HANDLE_VALUE || host.error == nullptr) return nullptr;
  // The screen went to standard error's console or file: no place to say it.
  if (host.error == host.output || (host.full_screen && host.error_is_console)) return nullptr;
  const DWORD failed = host.full_screen ? host.screen.error : static_cast<DWORD>(host.transcript.error);
  // A break reaches every process of the console: the reader of a pipe ended
  // by it too, and the pipe it leaves is no failure of this run.
  if (host.breaks != 0 && pipe_reader_gone(failed)) return nullptr;
  *error = failed;
  return host.full_screen ? "cannot write the screen to the console"
                          : "cannot write the transcript to standard output";
}

uint32_t read_error(void* context) { return of(context).bytes.error; }

void say_failure(void* context, const char* what, uint32_t error) {
  write_failure_line(of(context).error, what, error);
}

void exit_process(void*, uint8_t exit_code) { ExitProcess(exit_code); }

}  // namespace

void console_host_open(ConsoleHost& host) {
  host.input = GetStdHandle(STD_INPUT_HANDLE);
  host.output = GetStdHandle(STD_OUTPUT_HANDLE);
  host.error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  host.input_is_console = is_console(host.input, host.input_mode);
  host.error_is_console = is_console(host.error, mode);
  host.full_screen = is_console(host.output, host.output_mode);
  host.output_mode_known = host.full_screen;
  host.console_keys = host.full_screen && host.input_is_console;
  host.wakeup = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  g_console_host = &host;
  // Ctrl-C is ours whatever the parent left: it may have passed on the flag
  // that ignores it.
  SetConsoleCtrlHandler(nullptr, FALSE);
  SetConsoleCtrlHandler(&on_console_control, TRUE);
  if (host.console_keys) {
    host.input_mode_changed =
        host.set_console_mode(host.input, key_input_mode(host.input_mode)) != 0;
  } else {
    byte_input_start(host.bytes, host.input);
    if (build_code_page_keys(host.byte_key_codes, GetConsoleCP())) {
      host.bytes.eight_bit_codes = host.byte_key_codes;
    }
  }
  if (host.full_screen) {
    console_screen_start(host.screen, host.output);
  } else {
    host.transcript.sink = handle_sink(host.output);
    build_code_page_glyphs(host.transcript_glyphs, GetConsoleOutputCP());
    host.transcript.glyphs = &host.transcript_glyphs;
  }
}

MachineConfig console_machine_config(const ConsoleHost& host) {
  if (!host.full_screen) return host_machine_config(80, 25);
  const WindowSize size = console_window_size(host.output);
  MachineConfig config = host_machine_config(size.columns, size.rows);
  config.start_attribute = console_start_attribute(host.output);
  return config;
}

void console_host_attach(ConsoleHost& host, SimulatedPc& pc) {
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

void restore_console(ConsoleHost& host) {
  if (host.input_mode_changed) host.set_console_mode(host.input, host.input_mode);
  if (host.output_mode_known) host.set_console_mode(host.output, host.output_mode);
}

BOOL console_control(ConsoleHost& host, DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
    if (host.ending == 0 && host.pc != nullptr) {
      host.pc->raise_break_interrupt();
      InterlockedIncrement(&host.breaks);
      SetEvent(host.wakeup);
    }
    return TRUE;
  }
  restore_console(host);
  return FALSE;
}

void console_host_end(ConsoleHost& host, uint8_t exit_code) {
  host_end(HostEnding{&host, &stop_events, &finish_screen, &restore_modes, &leave_unread,
                      &screen_failure, &read_error, &say_failure, &exit_process},
           exit_code);
}

void console_host_present(ConsoleHost& host) {
  act_on_events(host);
  if (host.full_screen) {
    console_screen_present(host.screen, screen_view(*host.pc));
  } else {
    console_host_cursor_set(host);
  }
}

void console_host_cursor_set(ConsoleHost& host) {
  if (!host.full_screen) transcript_cursor_set(host.transcript, *host.pc);
}

void console_host_poll_keys(ConsoleHost& host) {
  act_on_events(host);
  push_keys(host);
}

bool console_host_wait_for_key(ConsoleHost& host) {
  SimulatedPc& pc = *host.pc;
  for (;;) {
    act_on_events(host);
    if (pc.keys_in_buffer() > 0 || push_keys(host) > 0) return true;
    if (host.input_ended && host.bytes.error != 0) console_host_end(host, INPUT_FAILED_EXIT_CODE);
    if (host.input_ended) {
      // The end of input is an Enter, each time a key is asked for, so the
      // final wait ends.
      pc.push_key(KEY_ENTER);
      return true;
    }
    // Input that is there already is taken at once; only a real wait shows
    // the screen first.
    if (read_input_now(host)) continue;
    show_before_wait(host);
    wait_for_input(host);
  }
}
