#pragma once
#include <cstdint>
#include <string_view>

// Colours of a PC text attribute in the terminal.
//
// Attribute 07h (light grey on black, the PC's normal text) is the
// terminal's default colours. Any other attribute is drawn in the 16 ANSI
// colours: foreground = bits 0-3, background = bits 4-6. Bit 7 selects
// blinking on the PC's default display, where the background keeps its
// three bits; the terminal neither blinks nor brightens for it, so bit 7 is
// ignored and 87h looks like 07h.

inline constexpr uint8_t DEFAULT_ATTRIBUTE = 0x07;

// The attribute with the bits the terminal ignores cleared: two attributes
// look the same exactly when their colour keys are equal.
constexpr uint8_t colour_key(uint8_t attribute) { return attribute & 0x7F; }

// The ANSI colour number 0-7 of a PC colour 0-7: the PC's bits are
// blue-green-red, ANSI's red-green-blue.
constexpr uint8_t ansi_colour(uint8_t pc_colour) {
  return static_cast<uint8_t>(((pc_colour & 1) << 2) | (pc_colour & 2) | ((pc_colour >> 2) & 1));
}

// SGR parameters: foreground 30-37 or 90-97 (bright, never bold),
// background 40-47.
constexpr uint8_t sgr_foreground(uint8_t attribute) {
  const uint8_t base = (attribute & 0x08) ? 90 : 30;
  return static_cast<uint8_t>(base + ansi_colour(attribute & 0x07));
}
constexpr uint8_t sgr_background(uint8_t attribute) {
  return static_cast<uint8_t>(40 + ansi_colour((attribute >> 4) & 0x07));
}

// The shortest SGR sequence that turns the colours of attribute `from` into
// those of `to` (empty when they look the same). Only sequences this
// renderer makes: ESC [ m, or ESC [ then one or two parameters and m.
struct SgrSequence {
  char bytes[12] = {};
  uint8_t length = 0;

  std::string_view view() const { return {bytes, length}; }
};

SgrSequence sgr_transition(uint8_t from, uint8_t to);
