/*
 * Looks up the C library's own untranslated words, null for an unknown error.
 */
#include "posix_system/error_text.h"

#include <cstring>

const char* error_text(int error) { return strerrordesc_np(error); }
