#include "console_keys.h"

#include "code_page.h"
#include "named_keys.h"

namespace {

// The scan codes whose key the BIOS gives other codes with Alt or alone.
constexpr uint8_t SCAN_TOP_ROW_FIRST = 0x02;  // 1 ... = on the top row
constexpr uint8_t SCAN_TOP_ROW_LAST = 0x0D;
constexpr uint8_t SCAN_ALT_TOP_ROW_FIRST = 0x78;  // Alt-1 ... Alt-=
constexpr uint8_t SCAN_F1 = 0x3B;
constexpr uint8_t SCAN_F10 = 0x44;
constexpr uint8_t SCAN_ALT_F1 = 0x68;
constexpr uint8_t SCAN_F11 = 0x57;
constexpr uint8_t SCAN_F12 = 0x58;
constexpr uint8_t SCAN_BIOS_F11 = 0x85;  // the BIOS's F11; F12 after it
constexpr uint8_t SCAN_BIOS_ALT_F11 = 0x8B;

bool is_shift_key(WORD virtual_key) {
  switch (virtual_key) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_CAPITAL: case VK_NUMLOCK:
    case VK_SCROLL: case VK_LWIN: case VK_RWIN:
      return true;
    default:
      return false;
  }
}

ConsoleKey key(BiosKey k, WORD repeat) {
  return ConsoleKey{ConsoleKeyKind::KEY, k, static_cast<uint16_t>(repeat == 0 ? 1 : repeat)};
}

// F11 and F12 came after the BIOS's codes: it gives them 85h and 86h.
uint8_t bios_scan(uint8_t scan) {
  if (scan == SCAN_F11 || scan == SCAN_F12) return static_cast<uint8_t>(scan - SCAN_F11 + SCAN_BIOS_F11);
  return scan;
}

uint8_t alt_scan(uint8_t scan) {
  if (scan >= SCAN_TOP_ROW_FIRST && scan <= SCAN_TOP_ROW_LAST) {
    return static_cast<uint8_t>(scan - SCAN_TOP_ROW_FIRST + SCAN_ALT_TOP_ROW_FIRST);
  }
  if (scan >= SCAN_F1 && scan <= SCAN_F10) return static_cast<uint8_t>(scan - SCAN_F1 + SCAN_ALT_F1);
  if (scan == SCAN_F11 || scan == SCAN_F12) {
    return static_cast<uint8_t>(scan - SCAN_F11 + SCAN_BIOS_ALT_F11);
  }
  return scan;
}

// The character's code on the PC, if it has one.
bool pc_character(wchar_t c, uint8_t& code) {
  if (c < 0x80) {
    code = static_cast<uint8_t>(c);
    return true;
  }
  const auto cp437 = cp437_from_unicode(c);
  if (!cp437) return false;
  code = *cp437;
  return true;
}

}  // namespace

ConsoleKey console_key(const KEY_EVENT_RECORD& event) {
  const wchar_t c = event.uChar.UnicodeChar;
  const auto scan = static_cast<uint8_t>(event.wVirtualScanCode);
  uint8_t code = 0;
  if (!event.bKeyDown) {
    // Alt with digits on the numeric pad: the character comes as Alt goes up.
    if (event.wVirtualKeyCode == VK_MENU && c != 0 && pc_character(c, code)) {
      return key(bios_key(0, code), 1);
    }
    return ConsoleKey{};
  }
  if (is_shift_key(event.wVirtualKeyCode)) return ConsoleKey{};
  const DWORD state = event.dwControlKeyState;
  const bool ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
  const bool alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
  if (ctrl && !alt && (event.wVirtualKeyCode == 'C' || c == ctrl_code('C'))) {
    return ConsoleKey{ConsoleKeyKind::BREAK, KEY_BREAK, 1};
  }
  if (alt && !ctrl) return key(extended_key(alt_scan(scan)), event.wRepeatCount);
  if (c == 0) return key(extended_key(bios_scan(scan)), event.wRepeatCount);
  if (!pc_character(c, code)) return ConsoleKey{};
  return key(bios_key(scan, code), event.wRepeatCount);
}
