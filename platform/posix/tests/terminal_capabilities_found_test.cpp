#include "posix/terminal_capabilities_found.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "posix/terminfo_file.h"
#include "terminal/terminal_capabilities_from_entry.h"

namespace {

// The machine's own database, where it has the entry.
bool machine_has(const char* term) {
  static uint8_t bytes[TERMINFO_READ_BYTES];
  TerminfoEntry entry;
  return read_terminfo_entry(term, TerminfoPlaces{}, bytes, entry);
}

// The entries of the terminal database for four terminals, as the renderer
// gets them. Skipped where the machine has no database.
TEST(TerminalCapabilitiesFound, FromTheDatabase) {
  if (!machine_has("vt100")) GTEST_SKIP() << "no terminal database here";
  TerminalCapabilities xterm;
  ASSERT_TRUE(find_terminal_capabilities("xterm-256color", xterm));
  EXPECT_TRUE(xterm.ansi_moves);
  EXPECT_TRUE(xterm.column_address);
  EXPECT_EQ(xterm.colours, 16);
  EXPECT_TRUE(xterm.autowrap_switch);
  EXPECT_TRUE(xterm.cursor_visibility);
  EXPECT_EQ(xterm.erase_line.view(), "\x1b[K");

  // The VT100's padding is left out; it has no colours, and no column move.
  TerminalCapabilities vt100;
  ASSERT_TRUE(find_terminal_capabilities("vt100", vt100));
  EXPECT_TRUE(vt100.ansi_moves);
  EXPECT_FALSE(vt100.column_address);
  EXPECT_EQ(vt100.colours, 0);
  EXPECT_TRUE(vt100.autowrap_switch);
  EXPECT_FALSE(vt100.last_cell_scrolls);
  EXPECT_EQ(vt100.erase_below.view(), "\x1b[J");

  TerminalCapabilities vt52;
  ASSERT_TRUE(find_terminal_capabilities("vt52", vt52));
  EXPECT_FALSE(vt52.ansi_moves);
  EXPECT_EQ(vt52.cursor_address.view(), "\x1bY%p1%' '%+%c%p2%' '%+%c");
  EXPECT_EQ(vt52.erase_line.view(), "\x1b" "K");
  EXPECT_EQ(vt52.erase_below.view(), "\x1bJ");
  EXPECT_EQ(vt52.colours, 0);
  EXPECT_FALSE(vt52.autowrap_switch);
  EXPECT_FALSE(vt52.cursor_visibility);
}

// No cursor address: the transcript. An unknown terminal, or none named:
// the ANSI set.
TEST(TerminalCapabilitiesFound, WhichTerminalsGetTheTranscript) {
  TerminalCapabilities caps;
  EXPECT_FALSE(find_terminal_capabilities("dumb", caps));
  EXPECT_TRUE(find_terminal_capabilities("no-such-terminal-42", caps));
  EXPECT_TRUE(caps.ansi_moves);
  EXPECT_EQ(caps.colours, 16);
  EXPECT_TRUE(find_terminal_capabilities(nullptr, caps));
  EXPECT_TRUE(find_terminal_capabilities("", caps));
}

// An entry that erases but has no cursor address, compiled into a database
// of the test's own (TERMINFO): the transcript too.
TEST(TerminalCapabilitiesFound, EntryWithoutCursorAddressGetsTheTranscript) {
  if (!machine_has("vt100")) GTEST_SKIP() << "no terminal database here";
  if (std::system("tic -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "no tic here";
  char dir[] = "/tmp/normals-terminfo-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string source = std::string(dir) + "/nocup.src";
  FILE* f = std::fopen(source.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("nocup|a terminal that cannot address the cursor,\n"
             "\tam, cols#80, el=\\E[K, ed=\\E[J, cr=\\r,\n", f);
  std::fclose(f);
  ASSERT_EQ(std::system(("tic -o " + std::string(dir) + " " + source).c_str()), 0);
  setenv("TERMINFO", dir, 1);
  TerminalCapabilities caps;
  EXPECT_FALSE(find_terminal_capabilities("nocup", caps));
  unsetenv("TERMINFO");
  EXPECT_EQ(std::system(("rm -rf " + std::string(dir)).c_str()), 0);
}

// This machine's compiled entries, read as they are (the one with 32-bit
// numbers among them), and what each leaves the renderer. A row whose
// entry the machine lacks is passed over.
TEST(TerminalCapabilitiesFound, MachineEntries) {
  const struct {
    const char* term;
    uint8_t number_bytes;
    const char* cursor_address;  // as stored, padding and all
    int32_t colors;
    bool screen;  // false: the transcript
    bool ansi_moves;
    uint8_t colours;
    bool autowrap_switch;
    bool cursor_visibility;
  } cases[] = {
      {"xterm-256color", 4, "\x1b[%i%p1%d;%p2%dH", 256, true, true, 16, true, true},
      {"vt100", 2, "\x1b[%i%p1%d;%p2%dH$<5>", -1, true, true, 0, true, false},
      {"vt52", 2, "\x1bY%p1%' '%+%c%p2%' '%+%c", -1, true, false, 0, false, false},
      {"dumb", 2, nullptr, -1, false, false, 0, false, false},
      {"screen", 2, "\x1b[%i%p1%d;%p2%dH", 8, true, true, 8, false, true},
      {"linux", 2, "\x1b[%i%p1%d;%p2%dH", 8, true, true, 8, true, true},
  };
  static uint8_t bytes[TERMINFO_READ_BYTES];
  int found = 0;
  for (const auto& c : cases) {
    TerminfoEntry entry;
    if (!read_terminfo_entry(c.term, TerminfoPlaces{}, bytes, entry)) continue;
    ++found;
    EXPECT_EQ(entry.number_bytes, c.number_bytes) << c.term;
    std::string_view address;
    const bool has_address = terminfo_string(entry, TerminfoString::CURSOR_ADDRESS, address);
    EXPECT_EQ(has_address ? std::string(address) : "<none>",
              c.cursor_address != nullptr ? c.cursor_address : "<none>")
        << c.term;
    EXPECT_EQ(terminfo_number(entry, TerminfoNumber::MAX_COLORS), c.colors) << c.term;
    TerminalCapabilities caps;
    ASSERT_EQ(capabilities_from_entry(entry, caps), c.screen) << c.term;
    if (!c.screen) continue;
    EXPECT_EQ(caps.ansi_moves, c.ansi_moves) << c.term;
    EXPECT_EQ(caps.colours, c.colours) << c.term;
    EXPECT_EQ(caps.autowrap_switch, c.autowrap_switch) << c.term;
    EXPECT_EQ(caps.cursor_visibility, c.cursor_visibility) << c.term;
    EXPECT_FALSE(caps.last_cell_scrolls) << c.term;
  }
  if (found == 0) GTEST_SKIP() << "none of the entries in this machine's database";
}

// xterm-256color leaves the renderer exactly the ANSI set it had without
// the database, so its bytes there are the same.
TEST(TerminalCapabilitiesFound, XtermIsTheAnsiSet) {
  if (!machine_has("xterm-256color")) GTEST_SKIP() << "no xterm-256color here";
  TerminalCapabilities caps;
  ASSERT_TRUE(find_terminal_capabilities("xterm-256color", TerminfoPlaces{}, caps));
  const TerminalCapabilities ansi = ansi_capabilities();
  EXPECT_EQ(caps.ansi_moves, ansi.ansi_moves);
  EXPECT_EQ(caps.column_address, ansi.column_address);
  EXPECT_EQ(caps.cursor_address.view(), ansi.cursor_address.view());
  EXPECT_EQ(caps.erase_line.view(), ansi.erase_line.view());
  EXPECT_EQ(caps.erase_below.view(), ansi.erase_below.view());
  EXPECT_EQ(caps.colours, ansi.colours);
  EXPECT_EQ(caps.autowrap_switch, ansi.autowrap_switch);
  EXPECT_EQ(caps.last_cell_scrolls, ansi.last_cell_scrolls);
  EXPECT_EQ(caps.cursor_visibility, ansi.cursor_visibility);
}

// A sound entry of the least kind, its erase to the end of the row `el`,
// which tells the test which file was read.
std::vector<uint8_t> entry_with_erase(const std::string& el) {
  std::vector<uint8_t> b = {0x1A, 0x01, 3, 0, 0, 0, 0, 0, 7, 0,
                            static_cast<uint8_t>(el.size() + 1), 0, 'f', 'x', 0, 0};
  for (int i = 0; i < 6; ++i) b.insert(b.end(), {0xFF, 0xFF});
  b.insert(b.end(), {0, 0});
  b.insert(b.end(), el.begin(), el.end());
  b.push_back(0);
  return b;
}

struct Database {
  std::filesystem::path root;

  Database() {
    char dir[] = "/tmp/normals-terminfo-XXXXXX";
    root = mkdtemp(dir) != nullptr ? dir : "";
  }
  ~Database() {
    std::error_code ignored;
    if (!root.empty()) std::filesystem::remove_all(root, ignored);
  }
  // `bytes` at root/relative, its directories made.
  std::string put(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    const std::filesystem::path path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }
  std::string dir(const std::string& relative) const { return (root / relative).string(); }
};

// What `term` finds in `places`: its erase, or "<none>".
std::string found_erase(const char* term, const TerminfoPlaces& places) {
  static uint8_t bytes[TERMINFO_READ_BYTES];
  TerminfoEntry entry;
  if (!read_terminfo_entry(term, places, bytes, entry)) return "<none>";
  std::string_view el;
  return terminfo_string(entry, TerminfoString::CLR_EOL, el) ? std::string(el) : "<no el>";
}

// The places in their order, each in either layout; a place whose file is
// no sound entry (broken, too large, a directory, a FIFO) is passed over.
TEST(TerminfoFile, SearchesThePlacesInOrder) {
  Database db;
  ASSERT_FALSE(db.root.empty());
  db.put("terminfo/t/term-a", entry_with_erase("terminfo"));
  db.put("home/.terminfo/74/term-a", entry_with_erase("home, hex"));
  db.put("home/.terminfo/t/term-b", entry_with_erase("home"));
  db.put("dirs2/t/term-b", entry_with_erase("dirs2"));
  db.put("dirs1/T/Term-c", entry_with_erase("dirs1"));
  db.put("dirs2/54/Term-c", entry_with_erase("dirs2, hex"));
  db.put("dirs2/t/term-d", entry_with_erase("dirs2"));
  std::vector<uint8_t> broken = entry_with_erase("broken");
  broken[0] = 0x1B;
  db.put("terminfo/t/term-d", broken);
  std::vector<uint8_t> too_large = entry_with_erase("too large");
  too_large.resize(TERMINFO_MAX_BYTES + 1);
  db.put("home/.terminfo/t/term-d", too_large);
  std::filesystem::create_directories(db.dir("dirs1/t/term-d"));
  std::filesystem::create_directories(db.dir("dirs1/74"));
  ASSERT_EQ(mkfifo(db.dir("dirs1/74/term-d").c_str(), 0600), 0);

  const std::string terminfo = db.dir("terminfo");
  const std::string home = db.dir("home");
  const std::string dirs = db.dir("nowhere") + "::" + db.dir("dirs1") + ":" + db.dir("dirs2");
  const TerminfoPlaces places{terminfo.c_str(), home.c_str(), dirs.c_str()};
  const struct {
    const char* term;
    const char* found;
  } cases[] = {
      {"term-a", "terminfo"},  // before home's hex layout
      {"term-b", "home"},      // before TERMINFO_DIRS
      {"Term-c", "dirs1"},     // the first of TERMINFO_DIRS
      {"term-d", "dirs2"},     // past the broken, the too large, a directory, a FIFO
      {"term-e", "<none>"},
  };
  for (const auto& c : cases) EXPECT_EQ(found_erase(c.term, places), c.found) << c.term;
  // A place left out is passed over.
  EXPECT_EQ(found_erase("term-a", TerminfoPlaces{nullptr, home.c_str(), nullptr}), "home, hex");
  EXPECT_EQ(found_erase("Term-c", TerminfoPlaces{nullptr, nullptr, db.dir("dirs2").c_str()}),
            "dirs2, hex");
}

// A name that could reach a file outside the places finds nothing, though
// the file it would reach is a sound entry.
TEST(TerminfoFile, NamesThatLeaveThePlacesFindNothing) {
  Database db;
  ASSERT_FALSE(db.root.empty());
  db.put("outside", entry_with_erase("outside"));
  db.put("db/i/inside", entry_with_erase("inside"));
  const std::string terminfo = db.dir("db");
  const TerminfoPlaces places{terminfo.c_str(), nullptr, nullptr};
  ASSERT_EQ(found_erase("inside", places), "inside");
  for (const char* term : {"../outside", "./../outside", ".", "..", "i/../i/inside", "/", ""}) {
    EXPECT_EQ(found_erase(term, places), "<none>") << term;
  }
  TerminalCapabilities caps;
  EXPECT_TRUE(find_terminal_capabilities("../outside", places, caps));
  EXPECT_TRUE(caps.ansi_moves) << "the ANSI set, as for a terminal not known";
}

}  // namespace
