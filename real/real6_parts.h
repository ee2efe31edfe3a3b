#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

#include "real6.h"

// Unpacking and packing shared by the operations. A significand here is the
// 40-bit integer with the hidden bit (bit 39) restored.

inline constexpr uint64_t SIGNIFICAND_HIDDEN_BIT = uint64_t{1} << 39;
inline constexpr uint64_t FRACTION_MASK = SIGNIFICAND_HIDDEN_BIT - 1;
inline constexpr uint64_t SIGNIFICAND_CARRY = uint64_t{1} << 40;
inline constexpr int SIGNIFICAND_BITS = 40;
inline constexpr int EXPONENT_MAX = 255;
// Exponent byte of a value in [1/2, 1): the unpacked form reads m / 2^40 * 2^(e - 128).
inline constexpr int EXPONENT_HALF = 128;

static_assert(std::endian::native == std::endian::little,
              "the 40-bit word is loaded with one little-endian copy");

struct UnpackedReal {
  int exponent = 0;       // byte 0; 0 means zero
  bool negative = false;  // bit 7 of byte 5
  uint64_t significand = 0;  // 40 bits, hidden bit set (meaningless for zero)
};

// The 40-bit little-endian word of bytes 1 to 5.
inline uint64_t real_word(Real6 v) {
  uint64_t w = 0;
  std::memcpy(&w, v.bytes + 1, 5);
  return w;
}

inline UnpackedReal unpack_real(Real6 v) {
  uint64_t w = real_word(v);
  return {v.bytes[0], (w >> 39) != 0, (w & FRACTION_MASK) | SIGNIFICAND_HIDDEN_BIT};
}

inline bool real_is_zero(Real6 v) { return v.bytes[0] == 0; }

// exponent 1..255, significand with bit 39 set.
inline Real6 pack_real(int exponent, bool negative, uint64_t significand) {
  uint64_t w = (significand & FRACTION_MASK) | (uint64_t{negative} << 39);
  Real6 v;
  v.bytes[0] = static_cast<uint8_t>(exponent);
  std::memcpy(v.bytes + 1, &w, 5);
  return v;
}

inline Real6 with_sign_flipped(Real6 v) {
  v.bytes[5] ^= 0x80;
  return v;
}

inline RealResult real_ok(Real6 v) { return {v, REAL_OK}; }
inline RealResult real_zero() { return {Real6{}, REAL_OK}; }
inline RealResult real_failure(uint16_t status) { return {Real6{}, status}; }
