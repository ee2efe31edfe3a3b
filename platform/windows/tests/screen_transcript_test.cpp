// The transcript of the screen into a pipe, as on Linux: rows as lines when
// the cursor leaves them, DOS output in screen order, CR LF as LF.
#include "simulated_pc.h"
#include "screen_transcript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TranscriptFixture {
  TranscriptFixture() {
    CreatePipe(&read_end, &write_end, nullptr, 1 << 16);
    transcript_start(t, write_end);
  }
  ~TranscriptFixture() {
    CloseHandle(read_end);
    CloseHandle(write_end);
  }
  void type(const std::string& text) {
    for (char c : text) pc.teletype(static_cast<uint8_t>(c));
    transcript_cursor_moved(t, screen_cells(pc), pc.cursor().row);
  }
  void dos(const std::string& text) {
    transcript_append(t, screen_cells(pc), reinterpret_cast<const uint8_t*>(text.data()),
                      text.size());
  }
  std::string finish() {
    EXPECT_TRUE(transcript_finish(t, screen_cells(pc)));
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

TEST(Transcript, AWriteThatFailsIsKeptAndNothingFollows) {
  TranscriptFixture f;
  f.type("ab\r\n");
  CloseHandle(f.read_end);
  f.read_end = nullptr;
  EXPECT_FALSE(transcript_finish(f.t, screen_cells(f.pc)));
  EXPECT_NE(f.t.error, 0u);
}

}  // namespace
