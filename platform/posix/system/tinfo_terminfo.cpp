#include "posix_system/terminfo.h"

// term.h defines names such as `lines` and `columns`: this file alone
// includes it.
#include <cstring>
#include <curses.h>
#include <term.h>

namespace {

// The bytes of `text` without its padding, in `out`; -1 when they do not fit.
int without_padding(const char* text, char* out, int room) {
  int length = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (c[0] == '$' && c[1] == '<') {
      const char* end = std::strchr(c, '>');
      if (end != nullptr) {
        c = end;
        continue;
      }
    }
    if (length == room) return -1;
    out[length++] = *c;
  }
  return length;
}

bool present(const char* s) { return s != nullptr && s != reinterpret_cast<const char*>(-1); }

}  // namespace

bool terminfo_load(const char* term, int fd) {
  int error = 0;
  return setupterm(const_cast<char*>(term), fd, &error) == OK && error == 1;
}

int terminfo_string(const char* name, bool expand, int p1, int p2, char* out, int room) {
  const char* s = tigetstr(const_cast<char*>(name));
  if (!present(s)) return -1;
  if (expand) {
    s = tiparm(s, p1, p2);
    if (s == nullptr) return -1;
  }
  return without_padding(s, out, room);
}

int terminfo_number(const char* name) {
  const int n = tigetnum(const_cast<char*>(name));
  return n < 0 ? -1 : n;
}

bool terminfo_flag(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }
