// Console key events to BIOS keys: the character and the scan code from the
// event, as Windows gives them for a US keyboard.
#include "windows/console_keys.h"

#include <gtest/gtest.h>

#include "platform/named_keys.h"

namespace {

// Builds the record a key event would carry. The defaults describe a plain press: no modifier or
// enhanced flag in the state, key down, repeated once. Fields without a parameter stay zero from
// the initializer.
KEY_EVENT_RECORD event(WORD virtual_key, WORD scan, wchar_t character, DWORD state = 0,
                       BOOL down = TRUE, WORD repeat = 1) {
  KEY_EVENT_RECORD e{};
  e.bKeyDown = down;
  e.wRepeatCount = repeat;
  e.wVirtualKeyCode = virtual_key;
  e.wVirtualScanCode = scan;
  e.uChar.UnicodeChar = character;
  e.dwControlKeyState = state;
  return e;
}

// One event and what it must become. The key holds a scan code in its high byte and a character in
// its low byte: the letter a, scan 1Eh and character 61h, is 0x1E61. For kind NONE the key is a
// filler that the loop doesn't compare.
struct KeyCase {
  const char* name;
  KEY_EVENT_RECORD event;
  ConsoleKeyKind kind;
  BiosKey key;
};

// Each event is converted by itself, so no case depends on an earlier one.
TEST(ConsoleKey, EventsToBiosKeys) {
  // Four rules show in the numbers. With Alt the low byte is 0, even when the event carries a
  // character: Alt-A is 0x1E00. Some combinations also replace the event's scan code: Alt-1
  // arrives with scan 02h and becomes 0x7800, Ctrl-F10 arrives with 44h and becomes 0x6700. A
  // character beyond ASCII is given as its code page 437 byte: U+00E9 with scan 28h is 0x2882, and
  // one without such a byte, U+20AC, gives no key. AltGr arrives as right Alt plus left Ctrl and
  // must count as neither, so AltGr-Q stays 0x1040 with its own character.
  const KeyCase cases[] = {
      {"a letter", event('A', 0x1E, L'a'), ConsoleKeyKind::KEY, 0x1E61},
      {"a shifted letter", event('A', 0x1E, L'A', SHIFT_PRESSED), ConsoleKeyKind::KEY, 0x1E41},
      {"Enter", event(VK_RETURN, 0x1C, L'\r'), ConsoleKeyKind::KEY, KEY_ENTER},
      {"Backspace", event(VK_BACK, 0x0E, L'\b'), ConsoleKeyKind::KEY, KEY_BACKSPACE},
      {"Esc", event(VK_ESCAPE, 0x01, 0x1B), ConsoleKeyKind::KEY, KEY_ESCAPE},
      {"Tab", event(VK_TAB, 0x0F, L'\t'), ConsoleKeyKind::KEY, KEY_TAB},
      {"Ctrl-A", event('A', 0x1E, 0x01, LEFT_CTRL_PRESSED), ConsoleKeyKind::KEY, KEY_CTRL_A},
      {"Ctrl-F", event('F', 0x21, 0x06, RIGHT_CTRL_PRESSED), ConsoleKeyKind::KEY, KEY_CTRL_F},
      {"a grey arrow", event(VK_LEFT, 0x4B, 0, ENHANCED_KEY), ConsoleKeyKind::KEY, KEY_LEFT},
      {"Home on the pad", event(VK_HOME, 0x47, 0), ConsoleKeyKind::KEY, KEY_HOME},
      {"F1", event(VK_F1, 0x3B, 0), ConsoleKeyKind::KEY, KEY_F1},
      {"F11 as the BIOS gives it", event(VK_F11, 0x57, 0), ConsoleKeyKind::KEY, KEY_F11},
      {"F12 as the BIOS gives it", event(VK_F12, 0x58, 0), ConsoleKeyKind::KEY, KEY_F12},
      {"Alt-A", event('A', 0x1E, L'a', LEFT_ALT_PRESSED), ConsoleKeyKind::KEY, 0x1E00},
      {"Alt-Enter", event(VK_RETURN, 0x1C, L'\r', LEFT_ALT_PRESSED), ConsoleKeyKind::KEY, 0x1C00},
      {"Alt-1", event('1', 0x02, L'1', LEFT_ALT_PRESSED), ConsoleKeyKind::KEY, 0x7800},
      {"Alt-=", event(VK_OEM_PLUS, 0x0D, L'=', LEFT_ALT_PRESSED), ConsoleKeyKind::KEY, 0x8300},
      {"Alt-F1", event(VK_F1, 0x3B, 0, LEFT_ALT_PRESSED), ConsoleKeyKind::KEY, 0x6800},
      {"Alt-F12", event(VK_F12, 0x58, 0, LEFT_ALT_PRESSED), ConsoleKeyKind::KEY, 0x8C00},
      // The BIOS's own codes for the function keys with a modifier, as the
      // other hosts give them.
      {"Shift-F1", event(VK_F1, 0x3B, 0, SHIFT_PRESSED), ConsoleKeyKind::KEY, 0x5400},
      {"Ctrl-F10", event(VK_F10, 0x44, 0, LEFT_CTRL_PRESSED), ConsoleKeyKind::KEY, 0x6700},
      {"Shift-F11", event(VK_F11, 0x57, 0, SHIFT_PRESSED), ConsoleKeyKind::KEY, 0x8700},
      {"Ctrl-F12", event(VK_F12, 0x58, 0, RIGHT_CTRL_PRESSED), ConsoleKeyKind::KEY, 0x8A00},
      {"Shift-Alt-F1: Alt's", event(VK_F1, 0x3B, 0, SHIFT_PRESSED | LEFT_ALT_PRESSED),
       ConsoleKeyKind::KEY, 0x6800},
      {"AltGr-F1: the plain key", event(VK_F1, 0x3B, 0, RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED),
       ConsoleKeyKind::KEY, 0x3B00},
      {"Ctrl-Home", event(VK_HOME, 0x47, 0, LEFT_CTRL_PRESSED | ENHANCED_KEY), ConsoleKeyKind::KEY,
       0x7700},
      {"Ctrl-Up", event(VK_UP, 0x48, 0, LEFT_CTRL_PRESSED | ENHANCED_KEY), ConsoleKeyKind::KEY,
       0x8D00},
      {"Shift-Left: the plain key", event(VK_LEFT, 0x4B, 0, SHIFT_PRESSED | ENHANCED_KEY),
       ConsoleKeyKind::KEY, KEY_LEFT},
      {"Shift-Tab", event(VK_TAB, 0x0F, L'\t', SHIFT_PRESSED), ConsoleKeyKind::KEY, KEY_SHIFT_TAB},
      {"Ctrl-2 with no character", event('2', 0x03, 0, LEFT_CTRL_PRESSED), ConsoleKeyKind::KEY,
       0x0300},
      {"Ctrl-Enter", event(VK_RETURN, 0x1C, L'\n', LEFT_CTRL_PRESSED), ConsoleKeyKind::KEY, 0x1C0A},
      // Keys the BIOS gives nothing for.
      {"Alt-Up", event(VK_UP, 0x48, 0, LEFT_ALT_PRESSED | ENHANCED_KEY), ConsoleKeyKind::NONE, 0},
      {"Alt with a digit of the pad, composing", event(VK_NUMPAD8, 0x48, 0, LEFT_ALT_PRESSED),
       ConsoleKeyKind::NONE, 0},
      {"Ctrl-1", event('1', 0x02, 0, LEFT_CTRL_PRESSED), ConsoleKeyKind::NONE, 0},
      {"the pad's 5 without Num Lock", event(VK_CLEAR, 0x4C, 0), ConsoleKeyKind::NONE, 0},
      {"a key the PC lacks", event(VK_APPS, 0x5D, 0, ENHANCED_KEY), ConsoleKeyKind::NONE, 0},
      {"AltGr types its character", event('Q', 0x10, L'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED),
       ConsoleKeyKind::KEY, 0x1040},
      {"AltGr-C types its character, not the break key",
       event('C', 0x2E, L'\u00A2', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED), ConsoleKeyKind::KEY,
       0x2E9B},
      {"a character of code page 437", event(0xDE, 0x28, L'\u00E9'), ConsoleKeyKind::KEY, 0x2882},
      {"a character the PC lacks", event('E', 0x12, L'\u20AC'), ConsoleKeyKind::NONE, 0},
      {"Ctrl-C is the break key", event('C', 0x2E, 0x03, LEFT_CTRL_PRESSED), ConsoleKeyKind::BREAK,
       KEY_BREAK},
      {"Ctrl-C with no character", event('C', 0x2E, 0, RIGHT_CTRL_PRESSED), ConsoleKeyKind::BREAK,
       KEY_BREAK},
      {"a release", event('A', 0x1E, L'a', 0, FALSE), ConsoleKeyKind::NONE, 0},
      {"Shift alone", event(VK_SHIFT, 0x2A, 0, SHIFT_PRESSED), ConsoleKeyKind::NONE, 0},
      {"Ctrl alone", event(VK_CONTROL, 0x1D, 0, LEFT_CTRL_PRESSED), ConsoleKeyKind::NONE, 0},
      {"Alt alone", event(VK_MENU, 0x38, 0, LEFT_ALT_PRESSED), ConsoleKeyKind::NONE, 0},
      {"Alt and digits on the pad: the character as Alt goes up",
       event(VK_MENU, 0x38, L'\u00E9', 0, FALSE), ConsoleKeyKind::KEY, 0x0082},
  };
  // A release normally gives NONE. The exception is the last case: Alt going up with a character
  // in the record delivers what was composed on the pad, with scan code 0, hence 0x0082 and not
  // 0x3882.
  for (const KeyCase& c : cases) {
    const ConsoleKey k = console_key(c.event);
    EXPECT_EQ(k.kind, c.kind) << c.name;
    // Only KEY and BREAK carry a key worth comparing. Skipping NONE leaves the converter free to
    // return whatever key value it likes with it.
    if (c.kind != ConsoleKeyKind::NONE) {
      EXPECT_EQ(k.key, c.key) << c.name << std::hex << " " << k.key;
    }
  }
}

// One record can stand for several presses when a key is held down.
TEST(ConsoleKey, RepeatCountIsHowManyKeys) {
  EXPECT_EQ(console_key(event('A', 0x1E, L'a', 0, TRUE, 3)).count, 3);
  // A count of 0 still means one press: taken literally, the key would be lost.
  EXPECT_EQ(console_key(event('A', 0x1E, L'a', 0, TRUE, 0)).count, 1);
}

}  // namespace
