/*
 * Tells from the terminal's local modes whether control characters are echoed.
 */
#include "posix_system/terminal_echo.h"

bool echoes_control_characters(const termios& modes) {
#if NORMALS_HAVE_ECHOCTL
  return (modes.c_lflag & ECHOCTL) != 0;
#else
  // Without ECHOCTL, plain echo decides.
  return (modes.c_lflag & ECHO) != 0;
#endif
}
