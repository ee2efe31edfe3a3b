#pragma once
#include <cstdint>
#include <span>

#include "terminal/terminfo_entry.h"

// Where the terminal database is looked for, in this order: $TERMINFO,
// $HOME/.terminfo, each directory of $TERMINFO_DIRS, then the system's
// own (/etc/terminfo, /lib/terminfo, /usr/share/terminfo). In each, an
// entry is the file c/NAME or, where file names ignore case, xx/NAME: c the
// name's first character, xx its code in hex.
struct TerminfoPlaces {
  const char* terminfo = nullptr;
  const char* home = nullptr;
  const char* terminfo_dirs = nullptr;  // ':' between directories
};

TerminfoPlaces terminfo_places_from_environment();

// The room `read_terminfo_entry` needs: one byte over the largest entry,
// to tell a file too large from one that fits.
inline constexpr size_t TERMINFO_READ_BYTES = TERMINFO_MAX_BYTES + 1;

// Terminal `term`'s entry from the first place with a sound one (a regular
// file, not too large, that parses), read into `buffer` (TERMINFO_READ_BYTES
// at least) and parsed into `entry`, which points into it. False when no
// place has one, and for a name that could reach outside the places (a
// slash, "." or "..").
bool read_terminfo_entry(const char* term, const TerminfoPlaces& places,
                         std::span<uint8_t> buffer, TerminfoEntry& entry);
