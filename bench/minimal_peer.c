/* The least program that does what `normals` does in a pipe: write the ten
   lines, read one line, write it back, exit 0. Linked statically. */
#include <stdio.h>

#include "ten_lines/ten_lines.h"

int main(void) {
  char line[128];
  fputs(TEN_LINES_TEXT, stdout);
  fflush(stdout);
  if (fgets(line, sizeof line, stdin) == NULL) line[0] = '\0';
  fputs(line, stdout);
  return 0;
}
