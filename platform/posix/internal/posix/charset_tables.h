#pragma once
#include <cstddef>
#include <cstdint>

// An 8-bit character set, as its locales name it (nl_langinfo's CODESET):
// the Unicode character each byte 80h-FFh stands for, 0 where it stands for
// none. Bytes 00h-7Fh are ASCII in every such set. Made at build time, so
// that no conversion module is loaded at run time.
struct CharsetTable {
  const char* name;
  uint16_t characters[128];
};

extern const CharsetTable CHARSET_TABLES[];
extern const size_t CHARSET_TABLE_COUNT;

// The table of set `codeset` (any case), or null.
const CharsetTable* find_charset_table(const char* codeset);
