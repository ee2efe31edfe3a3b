#pragma once
#include <cstdint>

#include "console/console_operations.h"
#include "platform/control_characters.h"

// The cursor rules both output paths share, so that they always agree.

// BEL, BS, LF and CR act; every other code, control codes too, is a glyph.
inline constexpr uint32_t ACTING_CODES =
    (1u << CHAR_BEL) | (1u << CHAR_BS) | (1u << CHAR_LF) | (1u << CHAR_CR);

constexpr bool acts(uint8_t character) {
  return character <= CHAR_CR && ((ACTING_CODES >> character) & 1u) != 0;
}

// The cursor after an acting code; BEL sounds the bell and stays.
ScreenPos after_acting_code(Console& console, ScreenPos pos, uint8_t character);

// The cursor after `count` glyphs stored from `pos` in its row: past the
// window's right column it goes to the left column of the next line.
ScreenPos after_glyphs(Console& console, ScreenPos pos, int count);
