#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "keyboard_bios.h"

// Keys from the bytes of a standard input that is not the console (a pipe,
// a file, a device): LF, CR and CR LF are Enter; DEL and BS Backspace; Esc
// the Esc key; every other ASCII byte its US-layout key; UTF-8 characters
// their code page 437 code where the PC has the glyph, scan code 0.
enum class ByteKeyStatus : uint8_t {
  FOUND,    // `key`; drop `consumed` bytes
  PARTIAL,  // a UTF-8 character begun: more bytes decide it
  NONE,     // the first `consumed` bytes give no key: drop them
};

struct ByteKey {
  ByteKeyStatus status = ByteKeyStatus::PARTIAL;
  BiosKey key = 0;
  size_t consumed = 0;
};

// The key at the start of `bytes`; `ended` says that no more bytes come, so
// a character cut short is no key. After a CR that was Enter, an LF is the
// rest of that line's end: `after_cr` drops it.
ByteKey key_from_bytes(std::span<const uint8_t> bytes, bool ended, bool after_cr);
