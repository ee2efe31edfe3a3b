/*
 * Declares the translation of errno values into DOS errors, by handle call.
 */
#pragma once
#include "dos.h"
#include "dos_error_mapping.h"

DosErrorMapping dos_error_from_errno(int error_number, HandleCall call);
