/* The least program that does what `normals` does in a pipe: write the ten
   lines, read one line, write it back, exit 0. Linked statically. */
#include <stdio.h>

static const char LINES[] =
    " 78.75\n102.19\n 98.51\n 90.63\n113.30\n"
    "109.97\n107.17\n 89.48\n 88.43\n 88.17\n";

int main(void) {
  char line[128];
  fputs(LINES, stdout);
  fflush(stdout);
  if (fgets(line, sizeof line, stdin) == NULL) line[0] = '\0';
  fputs(line, stdout);
  return 0;
}
