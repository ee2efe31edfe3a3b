#pragma once
#include <cstdint>

// The control characters this system acts on or sends, as bytes of text: the
// screen's teletype, a channel's line ends, the transcript, the terminal and
// the keys read from it.
inline constexpr uint8_t CHAR_BEL = 0x07;
inline constexpr uint8_t CHAR_BS = 0x08;
inline constexpr uint8_t CHAR_LF = 0x0A;
inline constexpr uint8_t CHAR_CR = 0x0D;
inline constexpr uint8_t CHAR_DEL = 0x7F;
