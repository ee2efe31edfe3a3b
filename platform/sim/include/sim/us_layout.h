#pragma once
#include <cstdint>

#include "keys/key_table.h"
#include "platform/keyboard_bios.h"
#include "platform/named_keys.h"

// The BIOS key a US keyboard gives for an ASCII code (control codes as
// Ctrl with their letter, 08h as Backspace, 0Dh as Enter); codes from 80h
// on come with scan code 0, as keys entered on the numeric pad do.
BiosKey us_key_for(uint8_t character);

// The key that sends `scan` (the first of the table's rows with it: the
// cursor keys before the numeric pad's), or nullptr for none.
const KeyRow* us_key_row(uint8_t scan);
