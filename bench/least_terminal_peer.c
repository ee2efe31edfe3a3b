/* The least program that does what `normals` does in a terminal: raw mode,
   clear, the ten lines, a wait for Enter, the modes back. Linked statically,
   its page faults the floor for a terminal run. */
#include <stdio.h>
#include <termios.h>
#include <unistd.h>

#include "ten_lines/ten_lines.h"

int main(void) {
  struct termios found;
  struct termios raw;
  const char* c;
  char key = 0;
  if (tcgetattr(STDIN_FILENO, &found) != 0) return 1;
  raw = found;
  raw.c_lflag &= (tcflag_t)~(ICANON | ECHO | IEXTEN);
  raw.c_iflag &= (tcflag_t)~(IXON | ICRNL);
  raw.c_oflag &= (tcflag_t)~OPOST;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
  fputs("\x1b[H\x1b[J", stdout);
  for (c = TEN_LINES_TEXT; *c != '\0'; ++c) {
    if (*c == '\n') putchar('\r');
    putchar(*c);
  }
  fflush(stdout);
  while (read(STDIN_FILENO, &key, 1) == 1 && key != '\r') {
  }
  fputs("\r\n", stdout);
  fflush(stdout);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &found);
  return 0;
}
