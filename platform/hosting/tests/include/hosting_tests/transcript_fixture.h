#pragma once
// A transcript of a fresh machine's screen into a string, with no host: the
// machine's hooks pass the cursor and its scrolls on as every host's do, and
// DOS output comes as a host's console device gives it.
#include <cstdint>
#include <string>
#include <string_view>

#include "hosting/transcript.h"
#include "sim/simulated_pc.h"
#include "sim_testing/console_writes.h"

struct TranscriptFixture {
  SimulatedPc pc;
  Transcript transcript;
  std::string written;  // what reached the sink
  int sink_writes = 0;
  int refuse_with = 0;  // once set, the sink's error for every write

  TranscriptFixture() {
    transcript.sink = {this, &sink_write};
    HostHooks hooks;
    hooks.context = this;
    hooks.present = [](void* context) { static_cast<TranscriptFixture*>(context)->cursor_set(); };
    hooks.cursor_set = [](void* context, ScreenPos) {
      static_cast<TranscriptFixture*>(context)->cursor_set();
    };
    hooks.before_scroll = [](void* context, const ScrollRequest& request) {
      auto& f = *static_cast<TranscriptFixture*>(context);
      transcript_before_scroll(f.transcript, screen_view(f.pc), request.lines, request.top,
                               request.bottom);
    };
    pc.set_hooks(hooks);
  }
  TranscriptFixture(const TranscriptFixture&) = delete;
  TranscriptFixture& operator=(const TranscriptFixture&) = delete;

  void cursor_set() {
    const ScreenView screen = screen_view(pc);
    transcript_cursor_moved(transcript, screen, screen.cursor_row);
  }

  // The console's direct path and its echo path (console_writes.h).
  void direct_write(std::string_view text) { ::direct_write(pc, text); }
  void bios_write(std::string_view text) { ::bios_write(pc, text); }

  // DOS's 06h to standard output: the rows above the cursor first.
  void direct_console_output(uint8_t character) {
    cursor_set();
    transcript_append(transcript, screen_view(pc), &character, 1);
  }

  bool finish() { return transcript_finish(transcript, screen_view(pc)); }
  const std::string& output() const { return written; }

 private:
  static int sink_write(void* context, const char* bytes, size_t count) {
    auto& f = *static_cast<TranscriptFixture*>(context);
    ++f.sink_writes;
    if (f.refuse_with != 0) return f.refuse_with;
    f.written.append(bytes, count);
    return 0;
  }
};
