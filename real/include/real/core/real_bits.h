#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

#include "real/real_types.h"

// The 48-bit form: the six bytes as one integer (byte 0 lowest), so that
// operands and results stay in registers, and its unpacking and packing. A
// significand is the 40-bit integer with the hidden bit (bit 39) restored.
// These and every step on the 48-bit form are in namespace real6_core:
// real6.h brings them into every caller of the arithmetic, who needs none
// of them.

namespace real6_core {

inline constexpr uint64_t SIGNIFICAND_HIDDEN_BIT = uint64_t{1} << 39;
inline constexpr uint64_t FRACTION_MASK = SIGNIFICAND_HIDDEN_BIT - 1;
inline constexpr uint64_t SIGNIFICAND_CARRY = uint64_t{1} << 40;
inline constexpr uint64_t REAL_BITS_MASK = (uint64_t{1} << 48) - 1;
inline constexpr uint64_t SIGN_BIT = uint64_t{1} << 47;  // bit 7 of byte 5
inline constexpr int SIGNIFICAND_BITS = 40;
inline constexpr int EXPONENT_MAX = 255;
// Exponent byte of a value in [1/2, 1): the unpacked form reads m / 2^40 * 2^(e - 128).
inline constexpr int EXPONENT_HALF = 128;

static_assert(sizeof(Real6) == 6 && sizeof(RealResult) == 8 && offsetof(RealResult, status) == 6);

// On a little-endian host the six bytes as they lie are the low 48 bits of
// a word, and a result's eight are the word with its status on top; on
// another host the same integers are assembled and taken apart byte by
// byte.
inline constexpr bool HOST_LITTLE_ENDIAN = std::endian::native == std::endian::little;

namespace detail {
struct [[gnu::packed]] Halves {
  uint32_t low;
  uint16_t high;
};
}  // namespace detail

constexpr uint64_t real_bits(Real6 v) {
  if constexpr (HOST_LITTLE_ENDIAN) {
    auto h = std::bit_cast<detail::Halves>(v);
    return h.low | (uint64_t{h.high} << 32);
  } else {
    uint64_t bits = 0;
    for (int i = 5; i >= 0; --i) bits = (bits << 8) | v.bytes[i];
    return bits;
  }
}

constexpr Real6 real_from_bits(uint64_t bits) {
  if constexpr (HOST_LITTLE_ENDIAN) {
    return std::bit_cast<Real6>(
        detail::Halves{static_cast<uint32_t>(bits), static_cast<uint16_t>(bits >> 32)});
  } else {
    Real6 v;
    for (uint8_t& byte : v.bytes) {
      byte = static_cast<uint8_t>(bits);
      bits >>= 8;
    }
    return v;
  }
}

struct UnpackedReal {
  int exponent = 0;          // byte 0; 0 means zero
  bool negative = false;     // bit 7 of byte 5
  uint64_t significand = 0;  // 40 bits, hidden bit set (meaningless for zero)
};

constexpr UnpackedReal unpack_real(uint64_t bits) {
  uint64_t word = bits >> 8;
  return {static_cast<int>(bits & 0xFF), (bits & SIGN_BIT) != 0,
          (word & FRACTION_MASK) | SIGNIFICAND_HIDDEN_BIT};
}

constexpr bool real_bits_zero(uint64_t bits) { return (bits & 0xFF) == 0; }

// exponent 1..255, significand with bit 39 set; the hidden bit is dropped.
constexpr uint64_t pack_real(int exponent, bool negative, uint64_t significand) {
  return static_cast<uint64_t>(exponent) | ((significand & FRACTION_MASK) << 8) |
         (negative ? SIGN_BIT : 0);
}

// A result in one register: the six bytes, then the status.
inline RealResult result_from_bits(uint64_t bits, uint16_t status = REAL_OK) {
  if constexpr (HOST_LITTLE_ENDIAN) {
    return std::bit_cast<RealResult>((bits & REAL_BITS_MASK) | (uint64_t{status} << 48));
  } else {
    return {real_from_bits(bits), status};
  }
}
// The value of a result as the 48-bit form, without a trip through memory.
inline uint64_t result_value_bits(RealResult r) {
  if constexpr (HOST_LITTLE_ENDIAN) {
    return std::bit_cast<uint64_t>(r) & REAL_BITS_MASK;
  } else {
    return real_bits(r.value);
  }
}
inline RealResult real_zero() { return result_from_bits(0); }
inline RealResult real_failure(uint16_t status) { return result_from_bits(0, status); }

}  // namespace real6_core
