#pragma once
#include "platform/interrupts.h"

// The frame's handlers; each is registered with its Frame as context.
[[noreturn]] void divide_error_handler(void* frame, InterruptFrame& interrupt);  // 00h
[[noreturn]] void break_handler(void* frame, InterruptFrame& interrupt);         // 23h
void critical_error_handler(void* frame, InterruptFrame& interrupt);             // 24h
[[noreturn]] void int3f_handler(void* frame, InterruptFrame& interrupt);         // 3Fh
