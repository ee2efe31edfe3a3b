#include "windows/console_keys.h"

#include "hosting/cp437.h"
#include "platform/named_keys.h"
#include "sim/us_layout.h"

namespace {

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

// The character's code on the PC, if it has one.
bool pc_character(wchar_t c, uint8_t& code) {
  if (c < 0x80) {
    code = static_cast<uint8_t>(c);
    return true;
  }
  const auto cp437 = cp437_from_code_point(static_cast<char32_t>(c));
  if (!cp437) return false;
  code = *cp437;
  return true;
}

constexpr bool is_extended(BiosKey k) { return k != 0 && (k & 0xFF) == 0; }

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
  const bool shift = (state & SHIFT_PRESSED) != 0;
  const bool ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
  const bool alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
  if (ctrl && !alt && (event.wVirtualKeyCode == 'C' || c == ctrl_code('C'))) {
    return ConsoleKey{ConsoleKeyKind::BREAK, KEY_BREAK, 1};
  }
  // The key's own word from the table where the BIOS gives one with no
  // character: Alt with any key, Shift, Ctrl and Alt with the function
  // keys, F11 and F12, Shift-Tab. A key that types nothing and has no such
  // word gives no key (Alt with the numeric pad's digits composes).
  const KeyModifier modifier = key_modifier(shift, ctrl, alt);
  const KeyRow* row = us_key_row(scan);
  const BiosKey form = row != nullptr ? key_form(row->forms, modifier) : 0;
  if (modifier == KeyModifier::ALT || c == 0 || is_extended(form)) {
    return is_extended(form) ? key(form, event.wRepeatCount) : ConsoleKey{};
  }
  // A character: the event's, with the event's scan code.
  if (!pc_character(c, code)) return ConsoleKey{};
  return key(bios_key(scan, code), event.wRepeatCount);
}
