/*
 * Looks a character set up by name, scanning the tables in order until one matches.
 */
#include "posix/charset_tables.h"

#include <strings.h>

const CharsetTable* find_charset_table(const char* codeset) {
  for (size_t i = 0; i < CHARSET_TABLE_COUNT; ++i) {
    if (strcasecmp(CHARSET_TABLES[i].name, codeset) == 0) return &CHARSET_TABLES[i];
  }
  return nullptr;
}
