/*
 * Builds compiled terminfo entries byte by byte and checks what the parser makes of them. A
 * Fixture holds the parts of an entry, bytes() lays them out, and parse() fills a TerminfoEntry
 * that the flag, number and string lookups then read. Broken files come from overwriting or
 * cutting off bytes of a sound entry, so the positions in those tests hang on the layout bytes()
 * writes. The last test goes one step further and turns parsed entries into TerminalCapabilities,
 * where a missing capability can rule out screen drawing.
 */
#include "terminal/terminfo_entry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/terminal_capabilities_from_entry.h"

namespace {

// The two magic numbers, in octal: 0432 is 0x011A and marks 16-bit numbers, 01036 is 0x021E and
// marks 32-bit ones.
constexpr int LEGACY = 0432;
constexpr int EXTENDED = 01036;

// Low byte first. Negative values come out in two's complement, -1 as FF FF and -2 as FE FF, and
// bits above the sixteenth are dropped.
void put16(std::vector<uint8_t>& b, int v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// A compiled entry laid out as the database writes one: `strings` are the
// table's strings at string indices 0, 1, ... (nullptr: absent).
struct Fixture {
  int magic = LEGACY;
  // Without the closing NUL, which bytes() appends and counts in the header.
  std::string names = "fx|a fixture";
  std::vector<uint8_t> flags;
  std::vector<int32_t> numbers;
  std::vector<const char*> strings;

  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> table;
    std::vector<int> offsets;
    for (const char* s : strings) {
      if (s == nullptr) {
        // Goes out as FF FF, the mark of an absent string, and takes no room in the table.
        offsets.push_back(-1);
        continue;
      }
      offsets.push_back(static_cast<int>(table.size()));
      table.insert(table.end(), s, s + std::string_view(s).size() + 1);
    }
    std::vector<uint8_t> b;
    put16(b, magic);
    put16(b, static_cast<int>(names.size() + 1));
    put16(b, static_cast<int>(flags.size()));
    put16(b, static_cast<int>(numbers.size()));
    put16(b, static_cast<int>(offsets.size()));
    put16(b, static_cast<int>(table.size()));
    b.insert(b.end(), names.begin(), names.end());
    b.push_back(0);
    b.insert(b.end(), flags.begin(), flags.end());
    // The header is 12 bytes, so the pad depends on names and flags: "ab" with its NUL and two
    // flags end at byte 17, and one zero brings the numbers to 18.
    if (b.size() % 2 != 0) b.push_back(0);
    for (int32_t n : numbers) {
      put16(b, n);
      // The high half follows the low one: 0x1000000 is written as 0x0000, then 0x0100.
      if (magic == EXTENDED) put16(b, n >> 16);
    }
    for (int o : offsets) put16(b, o);
    b.insert(b.end(), table.begin(), table.end());
    return b;
  }
};

// Strings up to index `last`, all absent but those given.
std::vector<const char*> strings_with(std::initializer_list<std::pair<TerminfoString, const char*>> given) {
  // Room for indices 0 to 360; a larger index in `given` would write past the vector.
  std::vector<const char*> s(361, nullptr);
  for (const auto& [index, text] : given) s[static_cast<size_t>(index)] = text;
  return s;
}

TerminfoParse parse(const std::vector<uint8_t>& bytes, TerminfoEntry& entry) {
  return parse_terminfo_entry(bytes, entry);
}

// The marker tells an absent string from one that is present but empty.
std::string string_or_none(const TerminfoEntry& e, TerminfoString s) {
  std::string_view text;
  return terminfo_string(e, s, text) ? std::string(text) : "<none>";
}

// Numbers in both formats, after names and flags of odd and even length
// (the numbers start on an even byte), and the values that mean absent.
TEST(TerminfoEntry, ReadsBothNumberFormats) {
  const struct {
    const char* what;
    int magic;
    std::string names;
    std::vector<uint8_t> flags;
    int32_t colours;
    int32_t expected;
  } cases[] = {
      {"16-bit, even", LEGACY, "ab", {0, 1}, 8, 8},  // 3 + 2 bytes: padded
      {"16-bit, odd", LEGACY, "ab", {0, 1, 0}, 256, 256},
      {"16-bit, absent", LEGACY, "abc", {0, 1}, -1, -1},
      {"16-bit, cancelled", LEGACY, "abc", {0, 1}, -2, -1},
      {"32-bit, past 16 bits", EXTENDED, "ab", {0, 1}, 0x1000000, 0x1000000},
      {"32-bit, odd", EXTENDED, "abc", {0, 1, 0}, 32768, 32768},
      {"32-bit, absent", EXTENDED, "ab", {0, 1}, -1, -1},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.magic = c.magic;
    f.names = c.names;
    f.flags = c.flags;
    // The colour count is the last of 14 numbers, so a wrong start or a wrong width in the parser
    // shifts what is read at index 13.
    f.numbers = std::vector<int32_t>(14, -1);
    f.numbers[13] = c.colours;
    // Lies behind the numbers, so it is found only if they were stepped over at the right width.
    f.strings = strings_with({{TerminfoString::CLR_EOL, "\x1b[K"}});
    const std::vector<uint8_t> bytes = f.bytes();
    TerminfoEntry e;
    ASSERT_EQ(parse(bytes, e), TerminfoParse::OK) << c.what;
    EXPECT_EQ(terminfo_number(e, TerminfoNumber::MAX_COLORS), c.expected) << c.what;
    EXPECT_TRUE(terminfo_flag(e, TerminfoFlag::AUTO_RIGHT_MARGIN)) << c.what;
    EXPECT_EQ(string_or_none(e, TerminfoString::CLR_EOL), "\x1b[K") << c.what;
  }
}

// What lies beyond an entry's tables, or is absent or cancelled, is not
// there: no reading past a short table.
TEST(TerminfoEntry, CapabilitiesBeyondItsTablesAreAbsent) {
  Fixture f;
  f.flags = {1, 0xFE};                             // am cancelled: false
  f.numbers = {80};                                // no colors
  // Seven strings, el at index 6; the erase-below string would be index 7, the first beyond the
  // table.
  f.strings = {nullptr, "\a", "\r", nullptr, nullptr, nullptr, "\x1b[K"};  // up to el
  const std::vector<uint8_t> bytes = f.bytes();
  TerminfoEntry e;
  ASSERT_EQ(parse(bytes, e), TerminfoParse::OK);
  EXPECT_FALSE(terminfo_flag(e, TerminfoFlag::AUTO_RIGHT_MARGIN));
  EXPECT_FALSE(terminfo_flag(e, TerminfoFlag::EAT_NEWLINE_GLITCH));
  EXPECT_EQ(terminfo_number(e, TerminfoNumber::MAX_COLORS), -1);
  EXPECT_EQ(string_or_none(e, TerminfoString::CLR_EOL), "\x1b[K");
  EXPECT_EQ(string_or_none(e, TerminfoString::CLR_EOS), "<none>");
  EXPECT_EQ(string_or_none(e, TerminfoString::SET_A_BACKGROUND), "<none>");
  // A cancelled string (offset -2) is absent, and no fault in the file.
  std::vector<uint8_t> cancelled = bytes;
  const size_t table_bytes = 8;  // "\a\0\r\0\x1b[K\0"
  // Steps back over the string table and the seven 2-byte offsets, then forward over six of them,
  // to el's own offset.
  const size_t el_at = cancelled.size() - table_bytes - 2 * 7 + 2 * 6;
  // Two strings of two bytes each lie before el, so its offset must be 4; this guards the
  // arithmetic above before the bytes are overwritten.
  ASSERT_EQ(cancelled[el_at] | cancelled[el_at + 1] << 8, 4);
  cancelled[el_at] = 0xFE;
  cancelled[el_at + 1] = 0xFF;
  ASSERT_EQ(parse(cancelled, e), TerminfoParse::OK);
  EXPECT_EQ(string_or_none(e, TerminfoString::CLR_EOL), "<none>");
}

// Files refused whole, each by the fault it shows.
TEST(TerminfoEntry, RefusesBrokenFiles) {
  Fixture f;
  f.flags = {0, 1};
  f.numbers = {80, -1, 24};
  f.strings = {nullptr, "\a", "\r"};
  const std::vector<uint8_t> good = f.bytes();
  // Offsets in `good`: header 12, names "fx|a fixture\0" 13, flags 2 (odd
  // end: one pad), numbers 6, strings 6 (at 34), table "\a\0\r\0" (at 40).
  ASSERT_EQ(good.size(), 44u);
  // Overwrites bytes of a copy from `at` on, without changing its length. A pair of values
  // replaces one 16-bit field, low byte first.
  auto changed = [&](size_t at, std::initializer_list<uint8_t> values) {
    std::vector<uint8_t> b = good;
    for (uint8_t v : values) b[at++] = v;
    return b;
  };
  // Traced with the offsets above: byte 24 is the NUL of the names, 36 the offset of "\a", 43 the
  // table's last NUL. An offset of 4 equals the table size and is the first one outside; a table
  // size of 5 asks for one byte more than the file has.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    TerminfoParse expected;
  } cases[] = {
      {"empty", {}, TerminfoParse::SHORT},
      {"half a header", std::vector<uint8_t>(good.begin(), good.begin() + 6), TerminfoParse::SHORT},
      {"bad magic", changed(0, {0x1A, 0x02}), TerminfoParse::BAD_MAGIC},
      {"magic byte-swapped", changed(0, {0x01, 0x1A}), TerminfoParse::BAD_MAGIC},
      {"negative name size", changed(2, {0x00, 0x80}), TerminfoParse::BAD_COUNT},
      {"negative table size", changed(10, {0xFF, 0xFF}), TerminfoParse::BAD_COUNT},
      {"counts past the end", changed(6, {0xFF, 0x7F}), TerminfoParse::SHORT},
      {"table past the end", changed(10, {5, 0}), TerminfoParse::SHORT},
      {"names without their NUL", changed(24, {'!'}), TerminfoParse::BAD_NAMES},
      {"no names", changed(2, {0, 0}), TerminfoParse::BAD_NAMES},
      {"offset past the table", changed(36, {4, 0}), TerminfoParse::BAD_OFFSET},
      {"offset far past", changed(36, {0xFF, 0x7F}), TerminfoParse::BAD_OFFSET},
      {"string not ended in the table", changed(43, {'x'}), TerminfoParse::BAD_OFFSET},
      {"too large", std::vector<uint8_t>(TERMINFO_MAX_BYTES + 1, 0), TerminfoParse::TOO_LARGE},
  };
  for (const auto& c : cases) {
    TerminfoEntry e;
    e.table = good;  // left over from before: cleared by a refusal
    EXPECT_EQ(parse(c.bytes, e), c.expected) << c.what;
    EXPECT_TRUE(e.table.empty() && e.string_offsets.empty()) << c.what;
  }
  // Every proper prefix of a sound entry is short.
  for (size_t n = 0; n < good.size(); ++n) {
    TerminfoEntry e;
    // A cut at 20 bytes, for instance, leaves the names without their NUL, yet the answer must be
    // SHORT: the length is judged before the contents.
    EXPECT_EQ(parse(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n)), e),
              TerminfoParse::SHORT)
        << n << " bytes";
  }
  // What follows the standard part (the extended capabilities) is not read.
  std::vector<uint8_t> longer = good;
  longer.insert(longer.end(), {0xFF, 0xFF, 0x12, 0x34, 0x00});
  TerminfoEntry e;
  EXPECT_EQ(parse(longer, e), TerminfoParse::OK);
}

// Entries made for the renderer's choices: what each one leaves it.
TEST(TerminfoEntry, CapabilitiesOfHandMadeEntries) {
  using S = TerminfoString;
  // 32 bytes of forms the expander accepts, so the length is what rules it out.
  const char* long_address = "\x1b[%i%p1%03d;%p2%03d;0;0;0;0;0;0H";  // past 24 bytes
  const struct {
    const char* what;
    std::vector<const char*> strings;
    bool screen;  // false: the transcript
    bool ansi_moves;
    // Left empty in rows without a screen, which the loop skips before comparing.
    const char* erase_line;
  } cases[] = {
      {"padding left out",
       strings_with({{S::CLR_EOL, "\x1b[K$<3>"}, {S::CLR_EOS, "$<5/*>\x1b[J"},
                     {S::CURSOR_ADDRESS, "\x1b[%i%p1%d;%p2%dH$<5>"},
                     {S::PARM_DOWN_CURSOR, "\x1b[%p1%dB"}, {S::PARM_UP_CURSOR, "\x1b[%p1%dA"},
                     {S::PARM_LEFT_CURSOR, "\x1b[%p1%dD"}, {S::PARM_RIGHT_CURSOR, "\x1b[%p1%dC"}}),
       true, true, "\x1b[K"},
      {"no relative moves: its own address",
       strings_with({{S::CLR_EOL, "\x1b[K"}, {S::CLR_EOS, "\x1b[J"},
                     {S::CURSOR_ADDRESS, "\x1b[%i%p1%d;%p2%dH"}}),
       true, false, "\x1b[K"},
      {"no cursor address",
       strings_with({{S::CLR_EOL, "\x1b[K"}, {S::CLR_EOS, "\x1b[J"}}), false, false, ""},
      {"an address too long to keep",
       strings_with({{S::CLR_EOL, "\x1b[K"}, {S::CLR_EOS, "\x1b[J"}, {S::CURSOR_ADDRESS, long_address}}),
       false, false, ""},
      {"an address this expander cannot take",
       strings_with({{S::CLR_EOL, "\x1b[K"}, {S::CLR_EOS, "\x1b[J"}, {S::CURSOR_ADDRESS, "\x1b[%p1%s"}}),
       false, false, ""},
      {"no erase below",
       strings_with({{S::CLR_EOL, "\x1b[K"}, {S::CURSOR_ADDRESS, "\x1b[%i%p1%d;%p2%dH"}}), false,
       false, ""},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.strings = c.strings;
    const std::vector<uint8_t> bytes = f.bytes();
    TerminfoEntry e;
    ASSERT_EQ(parse(bytes, e), TerminfoParse::OK) << c.what;
    TerminalCapabilities caps;
    ASSERT_EQ(capabilities_from_entry(e, caps), c.screen) << c.what;
    if (!c.screen) continue;
    EXPECT_EQ(caps.ansi_moves, c.ansi_moves) << c.what;
    EXPECT_EQ(caps.erase_line.view(), c.erase_line) << c.what;
    EXPECT_EQ(caps.erase_below.view(), "\x1b[J") << c.what;
    // The fixture gives no numbers and no flags: an absent colour count reads as -1 but must come
    // out here as 0.
    EXPECT_EQ(caps.colours, 0) << c.what;
    EXPECT_FALSE(caps.autowrap_switch) << c.what;
  }
}

}  // namespace
