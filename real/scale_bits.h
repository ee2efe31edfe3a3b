#pragma once
#include <cstdint>

// scale_by_power_of_ten on the 48-bit form, n within -38..38.
uint64_t scale_bits(uint64_t bits, int n);
