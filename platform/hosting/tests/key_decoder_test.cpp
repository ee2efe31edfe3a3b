#include "hosting/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Status = KeyDecodeStatus;
constexpr KeySource TERMINAL = KeySource::TERMINAL;
constexpr KeySource PIPE = KeySource::PIPE;

KeyDecodeResult decode(std::string_view bytes, bool timeout, KeySource source = TERMINAL) {
  return decode_key({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, timeout,
                    source);
}

// The keys a whole input gives, as a host would take them: decoding with
// more bytes to come, and with the timeout expired at the end.
std::vector<BiosKey> keys_of(std::string_view bytes, KeySource source = TERMINAL) {
  std::vector<BiosKey> keys;
  while (!bytes.empty()) {
    KeyDecodeResult r = decode(bytes, false, source);
    if (r.status == Status::PARTIAL) r = decode(bytes, true, source);
    if (r.consumed == 0 || r.consumed > bytes.size()) {
      ADD_FAILURE() << "no progress";
      break;
    }
    if (r.status == Status::FOUND) keys.push_back(r.key);
    bytes.remove_prefix(r.consumed);
  }
  return keys;
}

struct Case {
  const char* name;
  std::string bytes;
  BiosKey key;
  size_t consumed;
};

// Complete keys, decoded without waiting for the timeout.
TEST(KeyDecoder, KeysFoundAtOnce) {
  const Case cases[] = {
      {"Enter", "\r", 0x1C0D, 1},
      {"Backspace DEL", "\x7f", 0x0E08, 1},
      {"Backspace BS", "\b", 0x0E08, 1},
      {"Tab", "\t", 0x0F09, 1},
      {"Ctrl-J in a terminal", "\n", 0x240A, 1},
      {"Ctrl-C byte", "\x03", 0x2E03, 1},
      {"Ctrl-@", std::string(1, '\0'), 0x0300, 1},
      {"Ctrl-backslash", "\x1c", 0x2B1C, 1},
      {"Ctrl-]", "\x1d", 0x1B1D, 1},
      {"space", " ", 0x3920, 1},
      {"a", "a", 0x1E61, 1},
      {"A", "A", 0x1E41, 1},
      {"z", "z", 0x2C7A, 1},
      {"0", "0", 0x0B30, 1},
      {"9", "9", 0x0A39, 1},
      {"only the first key", "ab", 0x1E61, 1},
      // Cursor and navigation keys, CSI and SS3 forms.
      {"up", "\x1b[A", 0x4800, 3},
      {"down", "\x1b[B", 0x5000, 3},
      {"right", "\x1b[C", 0x4D00, 3},
      {"left", "\x1b[D", 0x4B00, 3},
      {"up SS3", "\x1bOA", 0x4800, 3},
      {"down SS3", "\x1bOB", 0x5000, 3},
      {"right SS3", "\x1bOC", 0x4D00, 3},
      {"left SS3", "\x1bOD", 0x4B00, 3},
      {"Home H", "\x1b[H", 0x4700, 3},
      {"End F", "\x1b[F", 0x4F00, 3},
      {"Home SS3", "\x1bOH", 0x4700, 3},
      {"End SS3", "\x1bOF", 0x4F00, 3},
      {"Home 1~", "\x1b[1~", 0x4700, 4},
      {"Insert", "\x1b[2~", 0x5200, 4},
      {"Delete", "\x1b[3~", 0x5300, 4},
      {"End 4~", "\x1b[4~", 0x4F00, 4},
      {"PgUp", "\x1b[5~", 0x4900, 4},
      {"PgDn", "\x1b[6~", 0x5100, 4},
      {"Home 7~", "\x1b[7~", 0x4700, 4},
      {"End 8~", "\x1b[8~", 0x4F00, 4},
      {"Shift-Tab", "\x1b[Z", 0x0F00, 3},
      {"keypad Enter SS3", "\x1bOM", 0x1C0D, 3},
      // Function keys.
      {"F1 SS3", "\x1bOP", 0x3B00, 3},
      {"F2 SS3", "\x1bOQ", 0x3C00, 3},
      {"F3 SS3", "\x1bOR", 0x3D00, 3},
      {"F4 SS3", "\x1bOS", 0x3E00, 3},
      {"F1 11~", "\x1b[11~", 0x3B00, 5},
      {"F4 14~", "\x1b[14~", 0x3E00, 5},
      {"F5", "\x1b[15~", 0x3F00, 5},
      {"F6", "\x1b[17~", 0x4000, 5},
      {"F7", "\x1b[18~", 0x4100, 5},
      {"F8", "\x1b[19~", 0x4200, 5},
      {"F9", "\x1b[20~", 0x4300, 5},
      {"F10", "\x1b[21~", 0x4400, 5},
      {"F11", "\x1b[23~", 0x8500, 5},
      {"F12", "\x1b[24~", 0x8600, 5},
      {"F1 Linux console", "\x1b[[A", 0x3B00, 4},
      {"F5 Linux console", "\x1b[[E", 0x3F00, 4},
      // Modifiers: the BIOS's own codes (ModifiedKeysAreThePcsCodes).
      {"Ctrl-right", "\x1b[1;5C", 0x7400, 6},
      {"Shift-up: the plain key", "\x1b[1;2A", 0x4800, 6},
      {"Ctrl-Delete", "\x1b[3;5~", 0x9300, 6},
      {"Ctrl-F1", "\x1b[1;5P", 0x5E00, 6},
      {"Shift-F5", "\x1b[15;2~", 0x5800, 7},
      {"Alt-F12 with sub-parameter", "\x1b[24;3:1~", 0x8C00, 9},
      // Esc and a byte that starts no sequence: Alt with that key, as the PC
      // gives it (character 0, the key's scan code).
      {"Alt-x", "\x1bx", 0x2D00, 2},
      {"Alt-b", "\x1b" "b", 0x3000, 2},
      {"Alt-B: the same key", "\x1b" "B", 0x3000, 2},
      {"Alt-1: the top row's own codes", "\x1b" "1", 0x7800, 2},
      {"Alt-0", "\x1b" "0", 0x8100, 2},
      {"Alt-=", "\x1b=", 0x8300, 2},
      {"Alt-space", "\x1b ", 0x3900, 2},
      {"Alt-Esc", "\x1b\x1b", 0x0100, 2},
      {"Alt-Enter", "\x1b\r", 0x1C00, 2},
      {"Alt-Backspace", "\x1b\x7f", 0x0E00, 2},
      {"Ctrl-Alt-a", "\x1b\x01", 0x1E00, 2},
      // Esc before a character beyond ASCII: the Esc key, then the character.
      {"Esc then e acute", "\x1b\xc3\xa9", 0x011B, 1},
      // UTF-8 characters the display has: their code, scan code 0.
      {"e acute", "\xc3\xa9", 0x0082, 2},
      {"C cedilla", "\xc3\x87", 0x0080, 2},
      {"pound", "\xc2\xa3", 0x009C, 2},
      {"no-break space", "\xc2\xa0", 0x00FF, 2},
      {"full block", "\xe2\x96\x88", 0x00DB, 3},
      {"box corner", "\xe2\x94\x8c", 0x00DA, 3},
      {"alpha", "\xce\xb1", 0x00E0, 2},
  };
  for (const Case& c : cases) {
    for (bool timeout : {false, true}) {
      const KeyDecodeResult r = decode(c.bytes, timeout);
      EXPECT_EQ(r.status, Status::FOUND) << c.name;
      EXPECT_EQ(r.key, c.key) << c.name << std::hex << " got " << r.key;
      EXPECT_EQ(r.consumed, c.consumed) << c.name;
    }
  }
}

// A modifier parameter (1 + Shift 1, Alt 2, Ctrl 4) gives the key's form
// with that modifier, as on the PC and every host: Shift-F1 is 5400h. Keys
// the BIOS gives nothing for with a modifier (Alt with a cursor key) are
// dropped whole, never the plain key.
TEST(KeyDecoder, ModifiedKeysAreThePcsCodes) {
  const Case cases[] = {
      {"Shift-F1 CSI", "\x1b[1;2P", 0x5400, 6},
      {"Shift-F1 tilde", "\x1b[11;2~", 0x5400, 7},
      {"Shift-F10", "\x1b[21;2~", 0x5D00, 7},
      {"Ctrl-F1", "\x1b[11;5~", 0x5E00, 7},
      {"Ctrl-F10", "\x1b[21;5~", 0x6700, 7},
      {"Alt-F1", "\x1b[1;3P", 0x6800, 6},
      {"Alt-F10", "\x1b[21;3~", 0x7100, 7},
      {"F11", "\x1b[23~", 0x8500, 5},
      {"Shift-F11", "\x1b[23;2~", 0x8700, 7},
      {"Shift-F12", "\x1b[24;2~", 0x8800, 7},
      {"Ctrl-F11", "\x1b[23;5~", 0x8900, 7},
      {"Ctrl-F12", "\x1b[24;5~", 0x8A00, 7},
      {"Alt-F11", "\x1b[23;3~", 0x8B00, 7},
      {"Alt-F12", "\x1b[24;3~", 0x8C00, 7},
      {"Ctrl-Home", "\x1b[1;5H", 0x7700, 6},
      {"Ctrl-End tilde", "\x1b[4;5~", 0x7500, 6},
      {"Ctrl-up", "\x1b[1;5A", 0x8D00, 6},
      {"Ctrl-down", "\x1b[1;5B", 0x9100, 6},
      {"Ctrl-left", "\x1b[1;5D", 0x7300, 6},
      {"Ctrl-PgUp", "\x1b[5;5~", 0x8400, 6},
      {"Ctrl-PgDn", "\x1b[6;5~", 0x7600, 6},
      {"Ctrl-Insert", "\x1b[2;5~", 0x9200, 6},
      // Shift with Ctrl or Alt is Ctrl's or Alt's; Meta and the lock keys
      // (8 and above) count for nothing.
      {"Shift-Ctrl-F2", "\x1b[1;6Q", 0x5F00, 6},
      {"Shift-Alt-F3", "\x1b[1;4R", 0x6A00, 6},
      {"Meta-Shift-F4", "\x1b[1;10S", 0x5700, 7},
      // Ctrl with Alt is AltGr on the other hosts, and there only Shift counts.
      {"Ctrl-Alt-F5", "\x1b[15;7~", 0x3F00, 7},
      {"Shift-Ctrl-Alt-F5", "\x1b[15;8~", 0x5800, 7},
      // The SS3 forms take the modifier in the same place.
      {"Shift-F1 SS3", "\x1bO1;2P", 0x5400, 6},
      // Shift-Tab has no other form.
      {"Ctrl-Shift-Tab", "\x1b[1;5Z", 0x0F00, 6},
      // A parameter of no modifier, or none: the plain key.
      {"modifier 1", "\x1b[1;1A", 0x4800, 6},
      {"empty modifier", "\x1b[1;A", 0x4800, 5},
  };
  for (const Case& c : cases) {
    const KeyDecodeResult r = decode(c.bytes, false);
    EXPECT_EQ(r.status, Status::FOUND) << c.name;
    EXPECT_EQ(r.key, c.key) << c.name << std::hex << " got " << r.key;
    EXPECT_EQ(r.consumed, c.consumed) << c.name;
    EXPECT_EQ(keys_of(c.bytes, PIPE), std::vector<BiosKey>{c.key}) << c.name << " in a pipe";
  }
  const Case no_key[] = {
      {"Alt-up", "\x1b[1;3A", 0, 6},
      {"Alt-Home", "\x1b[1;3H", 0, 6},
      {"Alt-Delete", "\x1b[3;3~", 0, 6},
  };
  for (const Case& c : no_key) {
    const KeyDecodeResult r = decode(c.bytes, false);
    EXPECT_EQ(r.status, Status::NONE) << c.name;
    EXPECT_EQ(r.consumed, c.consumed) << c.name;
  }
}

// Every printable ASCII character carries the scan code of its key on a US
// keyboard, read off the keyboard's rows (unshifted, then shifted).
TEST(KeyDecoder, PrintableAsciiHasUsLayoutScanCodes) {
  struct Row {
    uint8_t first_scan;
    std::string_view keys;
  };
  const Row rows[] = {
      {0x02, "1234567890-="}, {0x02, "!@#$%^&*()_+"}, {0x10, "qwertyuiop[]"},
      {0x10, "QWERTYUIOP{}"}, {0x1E, "asdfghjkl;'`"}, {0x1E, "ASDFGHJKL:\"~"},
      {0x2B, "\\zxcvbnm,./"},  {0x2B, "|ZXCVBNM<>?"},  {0x39, " "},
  };
  int seen = 0;
  for (const Row& row : rows) {
    for (size_t i = 0; i < row.keys.size(); ++i) {
      const char ch = row.keys[i];
      const auto expected = static_cast<BiosKey>(((row.first_scan + i) << 8) | uint8_t(ch));
      const KeyDecodeResult r = decode(std::string(1, ch), false);
      EXPECT_EQ(r.status, Status::FOUND) << ch;
      EXPECT_EQ(r.key, expected) << "'" << ch << "'" << std::hex << " got " << r.key;
      ++seen;
    }
  }
  EXPECT_EQ(seen, 0x7F - 0x20);  // every printable character once
}

// Ctrl-letter: the control code with the letter's scan code. Ctrl-H, Ctrl-I,
// Ctrl-M are Backspace, Tab and Enter on their own keys.
TEST(KeyDecoder, CtrlLettersCarryTheLettersScanCode) {
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const auto code = static_cast<uint8_t>(letter & 0x1F);
    const KeyDecodeResult plain = decode(std::string(1, letter), false);
    const KeyDecodeResult ctrl = decode(std::string(1, char(code)), false);
    ASSERT_EQ(ctrl.status, Status::FOUND) << letter;
    if (letter == 'h') {
      EXPECT_EQ(ctrl.key, 0x0E08);
    } else if (letter == 'i') {
      EXPECT_EQ(ctrl.key, 0x0F09);
    } else if (letter == 'm') {
      EXPECT_EQ(ctrl.key, 0x1C0D);
    } else {
      EXPECT_EQ(ctrl.key, (plain.key & 0xFF00) | code) << letter << std::hex << " got " << ctrl.key;
    }
  }
  // The editor's keys, named.
  EXPECT_EQ(decode("\x01", false).key, 0x1E01);  // Ctrl-A
  EXPECT_EQ(decode("\x04", false).key, 0x2004);  // Ctrl-D
  EXPECT_EQ(decode("\x06", false).key, 0x2106);  // Ctrl-F
  EXPECT_EQ(decode("\x13", false).key, 0x1F13);  // Ctrl-S
  EXPECT_EQ(decode("\x1a", false).key, 0x2C1A);  // Ctrl-Z
}

// Bytes that may begin a longer key wait for more or for the timeout; a
// lone Esc becomes the Esc key only after it.
TEST(KeyDecoder, PartialSequencesWaitThenResolveAtTheTimeout) {
  struct Partial {
    const char* name;
    std::string bytes;
    KeyDecodeStatus at_timeout;
    BiosKey key;
    size_t consumed;
  };
  const Partial cases[] = {
      {"nothing yet", "", Status::PARTIAL, 0, 0},
      {"lone Esc", "\x1b", Status::FOUND, 0x011B, 1},
      {"Esc [: Alt-[", "\x1b[", Status::FOUND, 0x1A00, 2},
      {"Esc O: Alt-O", "\x1bO", Status::FOUND, 0x1800, 2},
      {"CSI with a parameter", "\x1b[1", Status::NONE, 0, 3},
      {"CSI with a modifier", "\x1b[1;5", Status::NONE, 0, 5},
      {"Linux console F-key", "\x1b[[", Status::NONE, 0, 3},
      {"UTF-8 lead of two", "\xc3", Status::NONE, 0, 1},
      {"UTF-8 lead of three", "\xe2", Status::NONE, 0, 1},
      {"UTF-8 two of three", "\xe2\x96", Status::NONE, 0, 1},
      {"UTF-8 three of four", "\xf0\x9f\x98", Status::NONE, 0, 1},
  };
  for (const Partial& c : cases) {
    const KeyDecodeResult waiting = decode(c.bytes, false);
    EXPECT_EQ(waiting.status, Status::PARTIAL) << c.name;
    EXPECT_EQ(waiting.consumed, 0u) << c.name;
    const KeyDecodeResult r = decode(c.bytes, true);
    EXPECT_EQ(r.status, c.at_timeout) << c.name;
    EXPECT_EQ(r.key, c.key) << c.name;
    EXPECT_EQ(r.consumed, c.consumed) << c.name;
  }
  EXPECT_GE(ESC_TIMEOUT_MS, 10);
  EXPECT_LE(ESC_TIMEOUT_MS, 50);
}

// Every proper prefix of a multi-byte key is partial, so a key split across
// reads is never decoded early into something else.
TEST(KeyDecoder, EveryPrefixOfAKeyIsPartial) {
  const std::string keys[] = {"\x1b[A",  "\x1bOP",   "\x1b[3~",      "\x1b[24~", "\x1b[1;5C",
                              "\x1b[[A", "\xc3\xa9", "\xe2\x96\x88", "\x1b[15;2~"};
  for (const std::string& key : keys) {
    for (size_t n = 1; n < key.size(); ++n) {
      EXPECT_EQ(decode(key.substr(0, n), false).status, Status::PARTIAL)
          << testing::PrintToString(key) << " prefix " << n;
    }
  }
}

// Sequences that name no key are dropped whole; none of their bytes comes
// out as a character.
TEST(KeyDecoder, UnknownSequencesAreConsumedWhole) {
  const Case cases[] = {
      {"unknown tilde number", "\x1b[99~", 0, 5},
      {"tilde 16 (no key)", "\x1b[16~", 0, 5},
      {"unknown CSI final", "\x1b[5x", 0, 4},
      {"keypad begin", "\x1b[E", 0, 3},
      {"private marker", "\x1b[?1;2c", 0, 7},
      {"intermediate", "\x1b[1 q", 0, 5},
      {"SS3 tilde", "\x1bO2~", 0, 4},
      {"SS3 unknown", "\x1bOx", 0, 3},
      {"Linux console unknown", "\x1b[[Z", 0, 4},
      {"focus in", "\x1b[I", 0, 3},
      {"cursor report", "\x1b[12;40R", 0, 8},
      {"mouse report", "\x1b[M !!", 0, 6},
      {"mouse report at the far corner", "\x1b[M\xff\xff\xff", 0, 6},
      {"SGR mouse report", "\x1b[<0;12;5M", 0, 10},
      {"OSC colour answer, ST", "\x1b]11;rgb:0000/0000/0000\x1b\\", 0, 25},
      {"OSC colour answer, BEL", "\x1b]10;rgb:ffff/ffff/ffff\x07", 0, 24},
      {"DCS answer", "\x1bP1$r0m\x1b\\", 0, 9},
      {"APC string", "\x1b_Gi=1;OK\x1b\\", 0, 11},
      {"device attributes", "\x1b[?64;1;2c", 0, 10},
      {"VT420 device attributes", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", 0, 35},
      {"mouse report in UTF-8 (1005)", "\x1b[M \xc3\xa0\xc3\xa0", 0, 8},
      {"cursor report, CSI as U+009B", "\xc2\x9b" "12;5R", 0, 7},
      {"cursor report, CSI as a raw C1", "\x9b" "12;5R", 0, 6},
  };
  for (const Case& c : cases) {
    const KeyDecodeResult r = decode(c.bytes + "q", false);
    EXPECT_EQ(r.status, Status::NONE) << c.name;
    EXPECT_EQ(r.consumed, c.consumed) << c.name;
    EXPECT_EQ(keys_of(c.bytes + "q"), std::vector<BiosKey>{0x1071}) << c.name;
  }
}

// A terminal's report or string is held until it is whole, however long it
// takes within the timeout; cut off by the timeout it is dropped, never typed.
// Esc and ] or P alone in time are Alt with the key; a string that another
// Esc breaks off gives way to that Esc's key.
TEST(KeyDecoder, ReportsWaitWholeAndAreNeverTyped) {
  for (const std::string& report :
       {std::string("\x1b[M !!"), std::string("\x1b]11;rgb:0/0/0\x07"),
        std::string("\x1bP1$r0m\x1b\\"), std::string("\x1b[<0;10;5M"),
        std::string("\x1b[M \xc3\xa0\xc3\xa0"), std::string("\xc2\x9b" "12;5R")}) {
    for (size_t cut = 2; cut < report.size(); ++cut) {
      const KeyDecodeResult r = decode(report.substr(0, cut), false);
      EXPECT_EQ(r.status, Status::PARTIAL) << report.substr(1) << " cut at " << cut;
      if (cut > 2) {
        EXPECT_EQ(decode(report.substr(0, cut), true).status, Status::NONE) << report.substr(1);
      }
    }
  }
  EXPECT_EQ(keys_of("\x1b]"), std::vector<BiosKey>{0x1B00});  // Alt-]
  EXPECT_EQ(keys_of("\x1b]11;rgb\x1b[A"), std::vector<BiosKey>{0x4800});
  EXPECT_EQ(keys_of("\x1b]" + std::string(1000, 'x')).size(), 0u);
  // From a pipe Esc is the Esc key, and what follows keys of their own.
  EXPECT_EQ(keys_of("\x1b]a", PIPE), (std::vector<BiosKey>{0x011B, 0x1B5D, 0x1E61}));
  // There is no Alt in a pipe: ESC [ and ESC O at its end are Esc and the key.
  EXPECT_EQ(keys_of("\x1b[", PIPE), (std::vector<BiosKey>{0x011B, 0x1A5B}));
  EXPECT_EQ(keys_of("\x1bO", PIPE), (std::vector<BiosKey>{0x011B, 0x184F}));
}

// How long held bytes wait: a lone Esc (and Esc [, Esc O, which alone are
// Alt keys) and a pipe's CR the Esc timeout; a sequence begun past its
// introducer a report's, seconds, so a slow link's pieces meet; a
// character's first bytes as long as it takes.
TEST(KeyDecoder, ReportsBegunWaitLongerThanALoneEsc) {
  struct Wait {
    const char* name;
    std::string bytes;
    int ms;
  };
  const Wait cases[] = {
      {"nothing", "", -1},
      {"lone Esc", "\x1b", ESC_TIMEOUT_MS},
      {"Esc [", "\x1b[", ESC_TIMEOUT_MS},
      {"Esc O", "\x1bO", ESC_TIMEOUT_MS},
      {"pipe's CR", "\r", ESC_TIMEOUT_MS},
      {"CSI with a parameter", "\x1b[<0;10", REPORT_TIMEOUT_MS},
      {"CSI with a private marker", "\x1b[?64;1", REPORT_TIMEOUT_MS},
      {"mouse report", "\x1b[M ", REPORT_TIMEOUT_MS},
      {"OSC", "\x1b]", REPORT_TIMEOUT_MS},
      {"OSC begun", "\x1b]10;rgb:ff", REPORT_TIMEOUT_MS},
      {"DCS", "\x1bP1$r", REPORT_TIMEOUT_MS},
      {"APC", "\x1b_G", REPORT_TIMEOUT_MS},
      {"PM", "\x1b^x", REPORT_TIMEOUT_MS},
      {"CSI as U+009B", "\xc2\x9b" "12", REPORT_TIMEOUT_MS},
      {"CSI as a raw C1", "\x9b", REPORT_TIMEOUT_MS},
      {"UTF-8 lead", "\xc2", -1},
      {"UTF-8 two of three", "\xe2\x96", -1},
  };
  for (const Wait& c : cases) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(c.bytes.data());
    EXPECT_EQ(partial_key_wait_ms({bytes, c.bytes.size()}), c.ms) << c.name;
  }
  EXPECT_GE(REPORT_TIMEOUT_MS, 1000);
}

// In an 8-bit set, 9Bh is CSI where the set has no character for it, and
// a character where it has.
TEST(KeyDecoder, EightBitCsiIsASequenceUnlessTheSetTypesIt) {
  uint8_t codes[128] = {};
  const auto decode_8bit = [&codes](std::string_view bytes, bool timeout) {
    return decode_key({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, timeout,
                      TERMINAL, codes);
  };
  const auto* csi = reinterpret_cast<const uint8_t*>("\x9b");
  EXPECT_EQ(decode_8bit("\x9b", false).status, Status::PARTIAL);
  EXPECT_EQ(partial_key_wait_ms({csi, 1}, codes), REPORT_TIMEOUT_MS);
  EXPECT_EQ(decode_8bit("\x9b" "12;5R", false).consumed, 6u);
  EXPECT_EQ(decode_8bit("\x9b" "12;5R", false).status, Status::NONE);
  EXPECT_EQ(decode_8bit("\x9b" "A", false).key, 0x4800);
  EXPECT_EQ(decode_8bit("\x9b" "12", true).consumed, 3u);
  codes[0x1B] = 0xAF;
  EXPECT_EQ(decode_8bit("\x9b" "1", false).key, 0xAF);
  EXPECT_EQ(partial_key_wait_ms({csi, 1}, codes), -1);
  // In UTF-8, U+009B is CSI too; a pipe's bytes are text, not a terminal's.
  EXPECT_EQ(keys_of("\xc2\x9b" "A"), std::vector<BiosKey>{0x4800});
  EXPECT_EQ(keys_of("\x9b" "ab", PIPE), (std::vector<BiosKey>{0x1E61, 0x3062}));
}

// A sequence broken off by a byte that cannot continue it is dropped up to
// that byte, which is then decoded itself: an Esc inside starts afresh.
TEST(KeyDecoder, BrokenSequenceGivesWayToTheNextByte) {
  EXPECT_EQ(keys_of("\x1b[1\x1b[A"), std::vector<BiosKey>{0x4800});
  EXPECT_EQ(keys_of("\x1b[1\rx"), (std::vector<BiosKey>{0x1C0D, 0x2D78}));
  EXPECT_EQ(keys_of("\x1b[[\x7f"), std::vector<BiosKey>{0x0E08});
  // Endless parameters are not held forever.
  const std::string endless = "\x1b[" + std::string(KEY_SEQUENCE_MAX_BYTES + 100, '1');
  const KeyDecodeResult r = decode(endless, false);
  EXPECT_EQ(r.status, Status::NONE);
  EXPECT_GT(r.consumed, 0u);
}

// Invalid UTF-8 goes byte by byte, never as characters; valid characters the
// display lacks give nothing.
TEST(KeyDecoder, Utf8WithoutACodeOrInvalidGivesNothing) {
  const Case cases[] = {
      {"euro: no code", "\xe2\x82\xac", 0, 3},
      {"emoji: no code", "\xf0\x9f\x98\x80", 0, 4},
      {"smiling face glyph: not typeable", "\xe2\x98\xba", 0, 3},
      {"lone continuation", "\x80", 0, 1},
      {"C0 lead (overlong)", "\xc0\xaf", 0, 1},
      {"C1 lead (overlong)", "\xc1\xbf", 0, 1},
      {"overlong three", "\xe0\x80\xaf", 0, 1},
      {"surrogate", "\xed\xa0\x80", 0, 1},
      {"above U+10FFFF", "\xf4\x90\x80\x80", 0, 1},
      {"F5 lead", "\xf5\x80\x80\x80", 0, 1},
      {"FF", "\xff", 0, 1},
      {"lead then ASCII", "\xc3q", 0, 1},
  };
  for (const Case& c : cases) {
    const KeyDecodeResult r = decode(c.bytes, false);
    EXPECT_EQ(r.status, Status::NONE) << c.name;
    EXPECT_EQ(r.consumed, c.consumed) << c.name;
  }
  EXPECT_EQ(keys_of("\xc3q"), std::vector<BiosKey>{0x1071});
  EXPECT_TRUE(keys_of("\xed\xa0\x80\xff\x80\xbf").empty());
}

TEST(KeyDecoder, PipeTakesLfAndCrLfAsOneEnter) {
  struct PipeCase {
    const char* name;
    std::string bytes;
    std::vector<BiosKey> keys;
  };
  const PipeCase cases[] = {
      {"LF", "\n", {0x1C0D}},
      {"CR LF", "\r\n", {0x1C0D}},
      {"CR alone at the end", "\r", {0x1C0D}},
      {"CR then text", "\rab", {0x1C0D, 0x1E61, 0x3062}},
      {"CR CR LF", "\r\r\n", {0x1C0D, 0x1C0D}},
      {"LF LF", "\n\n", {0x1C0D, 0x1C0D}},
      {"line", "abc\r\n", {0x1E61, 0x3062, 0x2E63, 0x1C0D}},
      // Esc with the next byte is Alt only from the terminal: here the line's
      // bytes come together however they were typed.
      {"Esc before LF", "abc\x1b\n", {0x1E61, 0x3062, 0x2E63, 0x011B, 0x1C0D}},
      {"Esc before CR LF", "\x1b\r\n", {0x011B, 0x1C0D}},
      {"Esc before a letter", "\x1b" "b", {0x011B, 0x3062}},
      {"Esc Esc", "\x1b\x1b\n", {0x011B, 0x011B, 0x1C0D}},
      {"arrow keys still", "\x1b[D\n", {0x4B00, 0x1C0D}},
  };
  for (const PipeCase& c : cases) EXPECT_EQ(keys_of(c.bytes, PIPE), c.keys) << c.name;
  // A CR waits to see whether an LF belongs to it.
  EXPECT_EQ(decode("\r", false, PIPE).status, Status::PARTIAL);
  // In a terminal, CR is Enter at once and LF is Ctrl-J.
  EXPECT_EQ(keys_of("\r\n"), (std::vector<BiosKey>{0x1C0D, 0x240A}));
}

// Esc with c in one burst is Alt-c, not Esc and c.
TEST(KeyDecoder, TypedLineWithEditingKeys) {
  EXPECT_EQ(keys_of("ab\x7f\x1b[D\x1b" "c\r"),
            (std::vector<BiosKey>{0x1E61, 0x3062, 0x0E08, 0x4B00, 0x2E00, 0x1C0D}));
}

// Whatever arrives, decoding at the timeout always moves on, and no byte
// above 7Fh comes out as a key unless it was valid UTF-8 for the display.
TEST(KeyDecoder, RandomBytesAlwaysMakeProgress) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    std::mt19937 rng(seed);
    std::string bytes;
    for (int i = 0; i < 4000; ++i) {
      // Lean towards the bytes that start and continue sequences.
      const uint32_t pick = rng() % 8;
      if (pick == 0) bytes += '\x1b';
      else if (pick == 1) bytes += "[O;1~"[rng() % 5];
      else bytes += static_cast<char>(rng() % 256);
    }
    std::string_view rest = bytes;
    while (!rest.empty()) {
      const KeyDecodeResult r = decode(rest, true);
      ASSERT_NE(r.status, Status::PARTIAL) << "seed " << seed;
      ASSERT_GE(r.consumed, 1u) << "seed " << seed;
      ASSERT_LE(r.consumed, rest.size()) << "seed " << seed;
      if (r.status == Status::FOUND && (r.key & 0xFF) >= 0x80) {
        EXPECT_GE(r.consumed, 2u) << "seed " << seed;
        EXPECT_GE(uint8_t(rest[0]), 0xC2) << "seed " << seed;
      }
      rest.remove_prefix(r.consumed);
    }
  }
}

}  // namespace
