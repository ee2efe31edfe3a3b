#pragma once

// Bits of the result of hold_standard_descriptors: which of 0, 1, 2 were
// closed at start and now hold /dev/null.
inline constexpr unsigned HELD_STDIN = 1u << 0;
inline constexpr unsigned HELD_STDOUT = 1u << 1;
inline constexpr unsigned HELD_STDERR = 1u << 2;

// Makes sure descriptors 0, 1 and 2 are open, holding each closed one with
// /dev/null, so that the first descriptor the host opens later (its wake
// event, say) never lands on 0 and gets read as the keyboard. Call before opening
// anything else.
unsigned hold_standard_descriptors();
