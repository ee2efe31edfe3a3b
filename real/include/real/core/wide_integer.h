#pragma once
#include <cstdint>
#include <type_traits>

// The few 128-bit steps the arithmetic and the text need, on two 64-bit
// halves: a 64 x 64 product, shifts, and a quotient of 128 by 64 bits. The
// product, the right shift and the quotient have one portable form
// (namespace wide_portable), built from 32-bit pieces and 64-bit operations
// every C++ compiler has, and the public one takes a faster road where
// there is one: the compiler's 128-bit type for the product and the shift,
// the x86-64 divide instruction for the quotient.
// The portable forms are the reference the tests hold the fast roads to.

namespace real6_core {

// An unsigned 128-bit integer, high * 2^64 + low.
struct Uint128 {
  uint64_t high = 0;
  uint64_t low = 0;

  friend constexpr bool operator==(Uint128, Uint128) = default;
};

#if defined(__SIZEOF_INT128__)
// The compiler's own 128-bit type, which ISO C++ does not name.
__extension__ typedef unsigned __int128 NativeUint128;
#endif

namespace wide_portable {

inline constexpr uint64_t LOW_32 = 0xFFFFFFFF;

// a * b from four 32 x 32 products; the middle sum keeps its carry.
constexpr Uint128 wide_product(uint64_t a, uint64_t b) {
  const uint64_t a_low = a & LOW_32, a_high = a >> 32;
  const uint64_t b_low = b & LOW_32, b_high = b >> 32;
  const uint64_t low_low = a_low * b_low;
  const uint64_t high_low = a_high * b_low;
  const uint64_t low_high = a_low * b_high;
  const uint64_t high_high = a_high * b_high;
  // At most 3 * (2^32 - 1): no carry out of 64 bits.
  const uint64_t middle = (low_low >> 32) + (high_low & LOW_32) + (low_high & LOW_32);
  return {high_high + (high_low >> 32) + (low_high >> 32) + (middle >> 32),
          (middle << 32) | (low_low & LOW_32)};
}

// The low 64 bits of v >> n, n in 0..127.
constexpr uint64_t wide_shift_right(Uint128 v, int n) {
  if (n == 0) return v.low;
  if (n < 64) return (v.low >> n) | (v.high << (64 - n));
  return v.high >> (n - 64);
}

// n / divisor for n.high < divisor, so that the quotient fits in 64 bits:
// the divisor normalised to its top bit, then two steps of one 32-bit
// quotient digit each, every digit estimated from the top 64 bits and
// corrected (at most twice) from the next divisor digit.
constexpr uint64_t wide_quotient(Uint128 n, uint64_t divisor) {
  uint64_t high = n.high, low = n.low;
  int shift = 0;
  while ((divisor & (uint64_t{1} << 63)) == 0) {
    divisor <<= 1;
    ++shift;
  }
  if (shift > 0) {
    high = (high << shift) | (low >> (64 - shift));
    low <<= shift;
  }
  const uint64_t d_high = divisor >> 32, d_low = divisor & LOW_32;
  const uint64_t n_1 = low >> 32, n_0 = low & LOW_32;

  // One digit of (top * 2^32 + next) / divisor, top < divisor; the
  // remainder goes back through `top`.
  auto digit = [d_high, d_low, divisor](uint64_t& top, uint64_t next) {
    uint64_t q = top / d_high;
    uint64_t r = top - q * d_high;
    while (q > LOW_32 || q * d_low > ((r << 32) | next)) {
      --q;
      r += d_high;
      if (r > LOW_32) break;
    }
    top = ((top << 32) | next) - q * divisor;
    return q;
  };
  uint64_t top = high;
  const uint64_t q_1 = digit(top, n_1);
  const uint64_t q_0 = digit(top, n_0);
  return (q_1 << 32) | q_0;
}

}  // namespace wide_portable

constexpr Uint128 wide_product(uint64_t a, uint64_t b) {
#if defined(__SIZEOF_INT128__)
  const auto p = static_cast<NativeUint128>(a) * b;
  return {static_cast<uint64_t>(p >> 64), static_cast<uint64_t>(p)};
#else
  return wide_portable::wide_product(a, b);
#endif
}

constexpr uint64_t wide_shift_right(Uint128 v, int n) {
#if defined(__SIZEOF_INT128__)
  return static_cast<uint64_t>(((static_cast<NativeUint128>(v.high) << 64) | v.low) >> n);
#else
  return wide_portable::wide_shift_right(v, n);
#endif
}

// v << n as 128 bits, n in 1..63: two shifts on every machine (the
// compiler's 128-bit shift makes worse code of the division's numerator).
constexpr Uint128 wide_shift_left(uint64_t v, int n) { return {v >> (64 - n), v << n}; }

// One divide instruction on x86-64; the generic 128-bit division of the
// compiler's type is a library call, slower than the portable form.
constexpr uint64_t wide_quotient(Uint128 n, uint64_t divisor) {
#if defined(__x86_64__)
  if (!std::is_constant_evaluated()) {
    uint64_t quotient, remainder;
    __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(n.low), "d"(n.high), "rm"(divisor));
    return quotient;
  }
#endif
  return wide_portable::wide_quotient(n, divisor);
}

}  // namespace real6_core
