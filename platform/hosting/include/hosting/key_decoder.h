#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/keyboard_bios.h"

// How long a lone Esc waits for the rest of a key sequence before it counts
// as the Esc key. Short, so Esc does not feel slow; long enough for the bytes
// of one key to arrive together.
inline constexpr int ESC_TIMEOUT_MS = 25;

// How long a terminal's report, once begun past its introducer, waits for
// the rest: the pieces of one answer can be seconds apart over a slow or
// loaded link, and a report cut off is dropped whole, never typed.
inline constexpr int REPORT_TIMEOUT_MS = 3000;

// A sequence longer than this without its final byte is not a key: a
// reader that holds one more byte than this always lets the decoder decide.
// Ample for the longest report a terminal sends (a VT420's device
// attributes are 35 bytes).
inline constexpr size_t KEY_SEQUENCE_MAX_BYTES = 256;

// Where the bytes come from. In a terminal only CR is Enter and LF is Ctrl-J
// (a key the line editor ignores); in a pipe LF is Enter and CR LF one Enter.
enum class KeySource : uint8_t { TERMINAL, PIPE };

enum class KeyDecodeStatus : uint8_t {
  FOUND,    // `key` is a key; drop `consumed` bytes
  PARTIAL,  // the bytes may begin a key: wait for more or for the timeout
  NONE,     // the first `consumed` bytes give no key: drop them
};

struct KeyDecodeResult {
  KeyDecodeStatus status = KeyDecodeStatus::PARTIAL;
  BiosKey key = 0;
  size_t consumed = 0;
};

// The key at the start of `bytes`. `timeout_expired` says that nothing more
// arrived within the wait partial_key_wait_ms gives (or that input has
// ended): a partial
// sequence is then decided on what is there. Never PARTIAL when it is set
// and `bytes` is not empty, so a caller that loops until the bytes are used
// up always makes progress.
//
// Keys: ASCII with its US-layout scan code; Enter 1C0Dh, Backspace (7Fh or
// 08h) 0E08h, Tab 0F09h, Ctrl-letters their control code; Esc 011Bh;
// cursor, navigation and function keys their extended code with character 0,
// with Shift, Ctrl or Alt as the sequence's modifier parameter names them
// (the BIOS's own codes, as platform/keys/keys.txt gives them: CSI 1;2P is
// Shift-F1, 5400h); from the terminal, Esc and an ASCII byte that starts
// no sequence, Alt with that byte's key (character 0, the PC's scan code);
// UTF-8 characters their code 80h-FFh where the display has that glyph, with
// scan code 0. Anything else (unknown sequences whole,
// characters with no code, invalid UTF-8 byte by byte) gives no key.
//
// `eight_bit_codes`, for a terminal in an 8-bit character set instead of
// UTF-8: the display code each byte 80h-FFh types (0: none). CSI as the C1
// control (9Bh where the set gives that byte no character, U+009B in
// UTF-8) from a terminal is ESC [.
KeyDecodeResult decode_key(std::span<const uint8_t> bytes, bool timeout_expired, KeySource source,
                           const uint8_t* eight_bit_codes = nullptr);

// How long bytes that begin a key but do not finish it wait for the rest,
// in ms: ESC_TIMEOUT_MS for a lone Esc (Esc [ and Esc O too, which alone
// are Alt keys) and a pipe's CR; REPORT_TIMEOUT_MS for a sequence begun
// past its introducer (a report); -1, no limit, for a character of several
// bytes, whose rest comes however slow the link.
int partial_key_wait_ms(std::span<const uint8_t> bytes, const uint8_t* eight_bit_codes = nullptr);
