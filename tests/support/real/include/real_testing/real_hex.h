/*
 * Converts six-byte reals to and from hex text and to double, and lets test assertions compare and
 * print them and operation results.
 */
#pragma once
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "real/real6.h"

// Test helpers: six bytes in memory order as "81 00 00 00 00 00".
inline Real6 real_hex(const char* text) {
  Real6 v;
  // Zeroed first, so bytes missing from a short text are 0.
  unsigned b[6] = {};
  std::sscanf(text, "%x %x %x %x %x %x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
  for (int i = 0; i < 6; ++i) v.bytes[i] = static_cast<uint8_t>(b[i]);
  return v;
}

inline std::string hex(Real6 v) {
  char out[20];
  std::snprintf(out, sizeof out, "%02X %02X %02X %02X %02X %02X", v.bytes[0], v.bytes[1],
                v.bytes[2], v.bytes[3], v.bytes[4], v.bytes[5]);
  return out;
}

// The exact value as a double (40 significant bits always fit).
inline double real_to_double(Real6 v) {
  if (v.bytes[0] == 0) return 0;
  uint64_t w = 0;
  for (int i = 5; i >= 1; --i) w = (w << 8) | v.bytes[i];
  double m = static_cast<double>((w & ((uint64_t{1} << 39) - 1)) | (uint64_t{1} << 39));
  // Bit 39 is the sign, and its place in the mantissa is taken by an implied 1. For 81 00 00 00 00
  // 00 this is 2^39 * 2^(129 - 168) = 1.
  return ((w >> 39) ? -m : m) * std::ldexp(1.0, v.bytes[0] - 168);
}

inline std::ostream& operator<<(std::ostream& os, const Real6& v) { return os << hex(v); }

inline std::ostream& operator<<(std::ostream& os, const RealResult& r) {
  if (r.status != REAL_OK) return os << "status " << r.status;
  return os << hex(r.value);
}

inline bool operator==(const RealResult& x, const RealResult& y) {
  // Two failures with the same status are equal whatever their values hold.
  return x.status == y.status && (x.status != REAL_OK || x.value == y.value);
}
