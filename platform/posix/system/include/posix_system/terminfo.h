#pragma once

// The terminal database (terminfo), where the system has its library; else
// no entry is ever found, and the host takes the ANSI set.

// Loads the entry of terminal `term` (screen `fd`): false when there is no
// such entry, or no database.
bool terminfo_load(const char* term, int fd);

// The loaded entry's string capability `name`, with its padding ($<...>)
// left out, in `out`: its length, or -1 when the entry lacks it or `room`
// is too small. Expanded with the parameters p1 and p2 when `expand`.
int terminfo_string(const char* name, bool expand, int p1, int p2, char* out, int room);

// Its number capability, or -1; its flag capability.
int terminfo_number(const char* name);
bool terminfo_flag(const char* name);
