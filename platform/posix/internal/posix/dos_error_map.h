/*
 * Gives the DOS outcome for an errno, which depends on the handle call.
 */
#pragma once
#include "hosting/dos_error_mapping.h"
#include "platform/dos.h"

DosErrorMapping dos_error_from_errno(int error_number, HandleCall call);
