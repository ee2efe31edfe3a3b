#pragma once
#include <termios.h>

// Whether a terminal in `modes` echoes the control character of a signal
// it sends (Ctrl-C as ^C): its ECHOCTL flag where the system has one.
// Without the flag a terminal that echoes at all is taken to, as terminals
// do unless told otherwise.
bool echoes_control_characters(const termios& modes);
