/*
 * Returns 0 and touches nothing, for slots without work.
 */
#include "console/console_operations.h"

uint16_t console_no_op(TextChannel&, void*) { return 0; }
