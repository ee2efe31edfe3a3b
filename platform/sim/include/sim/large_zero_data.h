#pragma once

// For a large zero-initialised variable of which a run touches only a few
// pages: with GCC on x86-64 it goes to the large-data section, after every
// other zero-initialised variable, so that the small ones keep sharing the
// pages of the initialised data instead of each costing a fault of its own.
#if defined(__x86_64__) && defined(__ELF__) && !defined(__clang__)
#define LARGE_ZERO_DATA __attribute__((section(".lbss")))
#else
#define LARGE_ZERO_DATA
#endif
