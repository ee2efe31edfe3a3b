#pragma once
#include <cstdint>

namespace real6_core {

// (high * 2^64 + low) / divisor for high < divisor, so the quotient fits in
// 64 bits. On x86-64 one divide instruction; the generic 128-bit division
// goes through a library call.
inline uint64_t divide_wide(uint64_t high, uint64_t low, uint64_t divisor) {
#if defined(__x86_64__)
  uint64_t quotient, remainder;
  __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor));
  return quotient;
#else
  unsigned __int128 n = (static_cast<unsigned __int128>(high) << 64) | low;
  return static_cast<uint64_t>(n / divisor);
#endif
}

}  // namespace real6_core
