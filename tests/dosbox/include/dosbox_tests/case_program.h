#pragma once
#include <string>

#include "dosbox_tests/cross_check_cases.h"

// The NASM source of a case's program: dump.inc, then the calls, then the
// dump written to `dump_name` (an 8.3 DOS name).
std::string case_program(const CrossCheckCase& c, const std::string& dump_name);
