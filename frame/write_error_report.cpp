/*
 * Writes the run error line, such as "Runtime error 007 at 002A:BEEF.", one character at a time
 * through direct console output. It uses no text channel, so it does not depend on one being open.
 */
#include <string_view>

#include "frame/frame.h"

namespace {

void put_text(Dos& dos, std::string_view text) {
  for (char c : text) dos.direct_console_output(static_cast<uint8_t>(c));
}

void put_hex_word(Dos& dos, uint16_t value) {
  constexpr char DIGITS[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4)
    dos.direct_console_output(static_cast<uint8_t>(DIGITS[(value >> shift) & 0xF]));
}

}  // namespace

void write_error_report(const FrameState& state, Dos& dos) {
  // The low byte is at most 255, so three digits always suffice.
  const auto code = static_cast<uint8_t>(state.exit_code & 0xFF);
  put_text(dos, "Runtime error ");
  dos.direct_console_output(static_cast<uint8_t>('0' + code / 100));
  dos.direct_console_output(static_cast<uint8_t>('0' + code / 10 % 10));
  dos.direct_console_output(static_cast<uint8_t>('0' + code % 10));
  put_text(dos, " at ");
  put_hex_word(dos, state.error_location.segment);
  put_text(dos, ":");
  put_hex_word(dos, state.error_location.offset);
  put_text(dos, ".\r\n");
}
