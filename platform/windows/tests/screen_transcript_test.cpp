// The transcript of the screen into a pipe through the host's handle, as on
// Linux: rows as lines when the cursor leaves them, DOS output in screen
// order, CR LF as LF, the glyphs in UTF-8.
#include "hosting/transcript.h"
#include "sim/simulated_pc.h"
#include "windows/handle_sink.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TranscriptFixture {
  TranscriptFixture() {
    CreatePipe(&read_end, &write_end, nullptr, 1 << 16);
    t.sink = handle_sink(write_end);
    t.glyphs = &UTF8_GLYPHS;
  }
  ~TranscriptFixture() {
    CloseHandle(read_end);
    CloseHandle(write_end);
  }
  void type(const std::string& text) {
    for (char c : text) pc.teletype(static_cast<uint8_t>(c));
    transcript_cursor_moved(t, screen_view(pc), pc.cursor().row);
  }
  void move_cursor(uint8_t row, uint8_t column) {
    pc.set_cursor_position({.column = column, .row = row});
    transcript_cursor_moved(t, screen_view(pc), row);
  }
  void dos(const std::string& text) {
    transcript_append(t, screen_view(pc), reinterpret_cast<const uint8_t*>(text.data()),
                      text.size());
  }
  std::string finish() {
    EXPECT_TRUE(transcript_finish(t, screen_view(pc)));
    DWORD available = 0;
    PeekNamedPipe(read_end, nullptr, 0, nullptr, &available, nullptr);
    std::string out(available, '\0');
    DWORD n = 0;
    if (available > 0) ReadFile(read_end, out.data(), available, &n, nullptr);
    out.resize(n);
    return out;
  }
  SimulatedPc pc;
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  Transcript t;
};

TEST(Transcript, RowsDosOutputAndTheEnd) {
  struct Case {
    const char* name;
    const char* typed;   // through the teletype, before the DOS output
    const char* dos;     // through DOS to standard output
    const char* after;   // typed after it
    const char* expected;
  };
  const Case cases[] = {
      {"rows as lines, the last with text at the end", "ab\r\ncd", "", "", "ab\ncd\n"},
      {"trailing blanks trimmed, an empty row kept", "ab  \r\n\r\nc", "", "", "ab\n\nc\n"},
      {"no text on the cursor's row: no line for it", "ab\r\n", "", "", "ab\n"},
      {"DOS output after the row's text so far", "ab", "^C\r\n", "", "ab^C\n"},
      {"a CR of its own stays", "", "x\ry\r\n", "", "x\ry\n"},
      {"glyphs in UTF-8", "\x01\x82", "", "", "\u263A\u00E9\n"},
  };
  for (const Case& c : cases) {
    TranscriptFixture f;
    f.type(c.typed);
    f.dos(c.dos);
    f.type(c.after);
    EXPECT_EQ(f.finish(), c.expected) << c.name;
  }
}

// A line DOS output left open ends when the cursor goes up from it, so
// what DOS writes next starts a line of its own, as on Linux.
TEST(Transcript, ALineDosOutputLeftOpenEndsWhenTheCursorGoesUp) {
  struct Case {
    const char* name;
    const char* dos;  // after "ab" on the third row, before the cursor goes up
    const char* expected;
  };
  const Case cases[] = {
      {"DOS output with no line end", "!", "one\ntwo\nab!\noneX\n"},
      {"DOS output that ended its line", "!\r\n", "one\ntwo\nab!\noneX\n"},
  };
  for (const Case& c : cases) {
    TranscriptFixture f;
    f.type("one\r\ntwo\r\nab");
    f.dos(c.dos);
    f.move_cursor(0, 3);
    f.dos("X\r\n");
    EXPECT_EQ(f.finish(), c.expected) << c.name;
  }
}

TEST(Transcript, AWriteThatFailsIsKeptAndNothingFollows) {
  TranscriptFixture f;
  f.type("ab\r\n");
  CloseHandle(f.read_end);
  f.read_end = nullptr;
  EXPECT_FALSE(transcript_finish(f.t, screen_view(f.pc)));
  EXPECT_NE(f.t.error, 0);
}

}  // namespace
