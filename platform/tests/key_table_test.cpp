// The tables the build makes of platform/keys/, against the PC's codes they
// hold: a few of each kind by value, and the rules a mistyped row breaks.
#include "keys/key_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string_view>

#include "sim/us_layout.h"

namespace {

const KeyRow* row_named(std::string_view name) {
  for (const KeyRow& row : KEY_ROWS) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

uint8_t scan_of(uint16_t word) { return static_cast<uint8_t>(word >> 8); }
uint8_t character_of(uint16_t word) { return static_cast<uint8_t>(word & 0xFF); }

TEST(KeyTable, KeysGiveThePcsWords) {
  struct Case {
    const char* name;
    uint8_t scan;
    KeyForms forms;
  };
  const Case cases[] = {
      {"KeyA", 0x1E, {0x1E61, 0x1E41, 0x1E01, 0x1E00}},
      {"Digit2", 0x03, {0x0332, 0x0340, 0x0300, 0x7900}},
      {"Digit1", 0x02, {0x0231, 0x0221, 0, 0x7800}},
      {"Equal", 0x0D, {0x0D3D, 0x0D2B, 0, 0x8300}},
      {"Enter", 0x1C, {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00}},
      {"Backspace", 0x0E, {0x0E08, 0x0E08, 0x0E7F, 0x0E00}},
      {"Tab", 0x0F, {0x0F09, 0x0F00, 0, 0x0F00}},
      {"F1", 0x3B, {0x3B00, 0x5400, 0x5E00, 0x6800}},
      {"F10", 0x44, {0x4400, 0x5D00, 0x6700, 0x7100}},
      {"F11", 0x57, {0x8500, 0x8700, 0x8900, 0x8B00}},
      {"F12", 0x58, {0x8600, 0x8800, 0x8A00, 0x8C00}},
      {"Home", 0x47, {0x4700, 0x4700, 0x7700, 0}},
      {"ArrowUp", 0x48, {0x4800, 0x4800, 0x8D00, 0}},
      {"Delete", 0x53, {0x5300, 0x5300, 0x9300, 0}},
      {"Numpad7", 0x47, {0x4737, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const KeyRow* row = row_named(c.name);
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_EQ(row->scan, c.scan) << c.name;
    EXPECT_EQ(row->forms.plain, c.forms.plain) << c.name;
    EXPECT_EQ(row->forms.shift, c.forms.shift) << c.name;
    EXPECT_EQ(row->forms.ctrl, c.forms.ctrl) << c.name;
    EXPECT_EQ(row->forms.alt, c.forms.alt) << c.name;
  }
}

// The BIOS's runs: Shift, Ctrl and Alt with F1-F10 from 54h, 5Eh and 68h,
// Alt with the top row's 1 ... = from 78h.
TEST(KeyTable, FunctionKeysAndTheTopRowRunInOrder) {
  const char* const top_row[] = {"Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6",
                                 "Digit7", "Digit8", "Digit9", "Digit0", "Minus",  "Equal"};
  for (int i = 0; i < 12; ++i) {
    const KeyRow* row = row_named(top_row[i]);
    ASSERT_NE(row, nullptr) << top_row[i];
    EXPECT_EQ(row->forms.alt, (0x78 + i) << 8) << top_row[i];
  }
  for (int n = 1; n <= 10; ++n) {
    const std::string name = "F" + std::to_string(n);
    const KeyRow* row = row_named(name);
    ASSERT_NE(row, nullptr) << name;
    EXPECT_EQ(row->forms.plain, (0x3A + n) << 8) << name;
    EXPECT_EQ(row->forms.shift, (0x53 + n) << 8) << name;
    EXPECT_EQ(row->forms.ctrl, (0x5D + n) << 8) << name;
    EXPECT_EQ(row->forms.alt, (0x67 + n) << 8) << name;
  }
}

// A row the table gets wrong: a name twice, a word with no scan code (00xx
// reads as a key typed on the numeric pad), a character key whose word
// carries another key's scan code, an Alt word that types a character.
TEST(KeyTable, EveryRowIsWellFormed) {
  std::set<std::string_view> names;
  for (const KeyRow& row : KEY_ROWS) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name << " twice";
    EXPECT_NE(row.forms.plain, 0) << row.name;
    for (uint16_t word : {row.forms.plain, row.forms.shift, row.forms.ctrl, row.forms.alt}) {
      if (word != 0) {
        EXPECT_NE(scan_of(word), 0) << row.name;
      }
    }
    if (character_of(row.forms.plain) != 0) {
      EXPECT_EQ(scan_of(row.forms.plain), row.scan) << row.name;
      if (row.forms.shift != 0 && character_of(row.forms.shift) != 0) {
        EXPECT_EQ(scan_of(row.forms.shift), row.scan) << row.name;
      }
      if (row.forms.ctrl != 0) {
        EXPECT_EQ(scan_of(row.forms.ctrl), row.scan) << row.name;
      }
    }
    EXPECT_EQ(character_of(row.forms.alt), 0) << row.name;
  }
}

TEST(KeyTable, SequencesNameTheirKeys) {
  struct Case {
    KeySequenceForm form;
    uint8_t code;
    const char* key;
  };
  const Case cases[] = {
      {KeySequenceForm::CSI_FINAL, 'A', "ArrowUp"},
      {KeySequenceForm::CSI_FINAL, 'P', "F1"},
      {KeySequenceForm::SS3_FINAL, 'S', "F4"},
      {KeySequenceForm::CSI_TILDE, 3, "Delete"},
      {KeySequenceForm::CSI_TILDE, 15, "F5"},
      {KeySequenceForm::CSI_TILDE, 24, "F12"},
      {KeySequenceForm::CSI_BRACKET_FINAL, 'E', "F5"},
  };
  for (const Case& c : cases) {
    const KeySequence* found = nullptr;
    for (const KeySequence& s : KEY_SEQUENCES) {
      if (s.form == c.form && s.code == c.code) found = &s;
    }
    ASSERT_NE(found, nullptr) << c.key;
    const KeyRow* row = row_named(c.key);
    ASSERT_NE(row, nullptr) << c.key;
    EXPECT_EQ(found->forms.plain, row->forms.plain) << c.key;
    EXPECT_EQ(found->forms.shift, row->forms.shift) << c.key;
    EXPECT_EQ(found->forms.ctrl, row->forms.ctrl) << c.key;
    EXPECT_EQ(found->forms.alt, row->forms.alt) << c.key;
  }
  // ESC [ Z is Shift-Tab whatever the parameter says.
  for (const KeySequence& s : KEY_SEQUENCES) {
    if (s.form != KeySequenceForm::CSI_FINAL || s.code != 'Z') continue;
    for (KeyModifier m : {KeyModifier::NONE, KeyModifier::SHIFT, KeyModifier::CTRL,
                          KeyModifier::ALT}) {
      EXPECT_EQ(key_form(s.forms, m), 0x0F00);
    }
  }
  std::set<std::pair<KeySequenceForm, uint8_t>> seen;
  for (const KeySequence& s : KEY_SEQUENCES) {
    EXPECT_TRUE(seen.insert({s.form, s.code}).second) << int(s.form) << " " << int(s.code);
  }
}

TEST(KeyTable, ModifiersPickTheForm) {
  const KeyForms f1 = row_named("F1")->forms;
  struct Case {
    bool shift, ctrl, alt;
    uint16_t word;
  };
  const Case cases[] = {
      {false, false, false, 0x3B00}, {true, false, false, 0x5400}, {false, true, false, 0x5E00},
      {false, false, true, 0x6800},  {true, true, false, 0x5E00},  {true, false, true, 0x6800},
      // Ctrl with Alt is AltGr: only Shift counts.
      {false, true, true, 0x3B00},   {true, true, true, 0x5400},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(key_form(f1, key_modifier(c.shift, c.ctrl, c.alt)), c.word)
        << c.shift << c.ctrl << c.alt;
  }
}

// A scan code finds its key; the numeric pad's keys share the cursor keys'
// codes, and the cursor keys come first.
TEST(KeyTable, ScanCodesFindTheirKey) {
  EXPECT_STREQ(us_key_row(0x1E)->name, "KeyA");
  EXPECT_STREQ(us_key_row(0x47)->name, "Home");
  EXPECT_STREQ(us_key_row(0x1C)->name, "Enter");
  EXPECT_STREQ(us_key_row(0x57)->name, "F11");
  EXPECT_EQ(us_key_row(0x00), nullptr);
  EXPECT_EQ(us_key_row(0x85), nullptr);  // F11's word, not its scan code
}

TEST(KeyTable, GlyphsAreDistinctBesideTheBlankNul) {
  std::map<char32_t, int> first_code;
  for (int code = 0; code < 256; ++code) {
    const auto [it, inserted] = first_code.emplace(CP437_GLYPHS[code], code);
    if (!inserted) {
      EXPECT_TRUE(it->second == 0x00 && code == 0x20) << it->second << " and " << code;
    }
  }
  EXPECT_EQ(first_code.size(), 255u);
  struct Case {
    uint8_t code;
    char32_t glyph;
  };
  const Case cases[] = {{0x00, U' '}, {0x01, U'\u263A'}, {0x1B, U'\u2190'}, {0x41, U'A'},
                        {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0xB3, U'\u2502'},
                        {0xE1, U'\u00DF'}, {0xFF, U'\u00A0'}};
  for (const Case& c : cases) EXPECT_EQ(CP437_GLYPHS[c.code], c.glyph) << int(c.code);
}

}  // namespace
