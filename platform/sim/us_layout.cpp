#include "sim/us_layout.h"

#include <array>
#include <string_view>

namespace {

constexpr uint8_t character_of(uint16_t word) { return static_cast<uint8_t>(word & 0xFF); }

constexpr bool is_letter_key(const KeyRow& row) {
  const uint8_t c = character_of(row.forms.plain);
  return c >= 'a' && c <= 'z';
}

// The key that types each ASCII code: the first row that types it plain or
// shifted, else the first that types it with Ctrl, the letters before the
// others (0Ah is Ctrl-J, not Ctrl-Enter). A key that types nothing alone
// types nothing with Ctrl either.
constexpr std::array<BiosKey, 128> make_keys() {
  std::array<BiosKey, 128> keys{};
  const auto claim = [&keys](uint16_t word) {
    const uint8_t c = character_of(word);
    if (word != 0 && c < keys.size() && keys[c] == 0) keys[c] = word;
  };
  for (const KeyRow& row : KEY_ROWS) {
    if (character_of(row.forms.plain) != 0) claim(row.forms.plain);
    if (character_of(row.forms.shift) != 0) claim(row.forms.shift);
  }
  for (const KeyRow& row : KEY_ROWS) {
    if (is_letter_key(row)) claim(row.forms.ctrl);
  }
  for (const KeyRow& row : KEY_ROWS) {
    if (character_of(row.forms.plain) != 0) claim(row.forms.ctrl);
  }
  return keys;
}

constexpr std::array<BiosKey, 128> KEYS = make_keys();

constexpr bool every_code_typed() {
  for (BiosKey key : KEYS) {
    if (key == 0) return false;
  }
  return true;
}
static_assert(every_code_typed(), "keys.txt leaves an ASCII code untyped");
static_assert(KEYS['a'] == 0x1E61 && KEYS['m'] == 0x326D && KEYS['/'] == 0x352F);

// The named keys are this layout's.
constexpr bool names_agree(BiosKey key) { return KEYS[character_of(key)] == key; }
static_assert(names_agree(KEY_ENTER) && names_agree(KEY_BACKSPACE) && names_agree(KEY_TAB) &&
              names_agree(KEY_ESCAPE));
static_assert(names_agree(KEY_CTRL_A) && names_agree(KEY_CTRL_C) && names_agree(KEY_CTRL_D) &&
              names_agree(KEY_CTRL_F) && names_agree(KEY_CTRL_J) && names_agree(KEY_CTRL_S) &&
              names_agree(KEY_CTRL_Z));

constexpr KeyForms forms_of(std::string_view name) {
  for (const KeyRow& row : KEY_ROWS) {
    if (name == row.name) return row.forms;
  }
  return KeyForms{};
}
static_assert(forms_of("F1").plain == KEY_F1 && forms_of("F11").plain == KEY_F11 &&
              forms_of("F12").plain == KEY_F12 && forms_of("Tab").shift == KEY_SHIFT_TAB);
static_assert(forms_of("Home").plain == KEY_HOME && forms_of("ArrowUp").plain == KEY_UP &&
              forms_of("PageUp").plain == KEY_PAGE_UP && forms_of("ArrowLeft").plain == KEY_LEFT &&
              forms_of("ArrowRight").plain == KEY_RIGHT && forms_of("End").plain == KEY_END &&
              forms_of("ArrowDown").plain == KEY_DOWN && forms_of("PageDown").plain == KEY_PAGE_DOWN &&
              forms_of("Insert").plain == KEY_INSERT && forms_of("Delete").plain == KEY_DELETE);

// Each scan code's first row, as its index plus one (0: none). Indices, not
// pointers: a constant expression that compares pointers into the table is
// refused by some compilers once the sanitizers instrument it.
constexpr std::array<uint16_t, 256> make_rows() {
  std::array<uint16_t, 256> rows{};
  for (size_t i = 0; i < KEY_ROW_COUNT; ++i) {
    if (rows[KEY_ROWS[i].scan] == 0) rows[KEY_ROWS[i].scan] = static_cast<uint16_t>(i + 1);
  }
  return rows;
}

constexpr std::array<uint16_t, 256> ROWS = make_rows();

}  // namespace

BiosKey us_key_for(uint8_t character) {
  return character < KEYS.size() ? KEYS[character] : character;
}

const KeyRow* us_key_row(uint8_t scan) {
  return ROWS[scan] == 0 ? nullptr : &KEY_ROWS[ROWS[scan] - 1];
}
