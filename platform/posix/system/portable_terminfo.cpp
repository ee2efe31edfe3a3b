/*
 * Terminfo without a library: loading fails, and each lookup answers as for an absent capability.
 */
#include "posix_system/terminfo.h"

bool terminfo_load(const char*, int) { return false; }
int terminfo_string(const char*, bool, int, int, char*, int) { return -1; }
int terminfo_number(const char*) { return -1; }
bool terminfo_flag(const char*) { return false; }
