#pragma once
#include <cstdint>
#include <string>

// What a terminal in its cooked mode showed as it echoed one typed byte, and
// how many columns that took: a printable byte as it is (a UTF-8
// continuation byte taking none), a tab as blanks to its stop (at most 8),
// and a control or DEL as ^X where the terminal shows them so (ECHOCTL);
// where it does not, the byte itself, counted as two, as nothing tells what
// the terminal made of it.
void append_echoed_byte(std::string& shown, uint16_t& columns, uint8_t byte, bool utf8,
                        bool controls_as_caret);
