/*
 * Converts six-byte reals to exact GMP rationals and cuts rationals back to that format, so
 * computed results can be compared without rounding in between.
 */
#include "exact_real.h"

#include <cstdio>

RealFields real_fields(Real6 x) {
  uint64_t word = 0;
  // Byte 5 ends up on top; its high bit is the sign, sitting where the significand's leading 1 is
  // restored.
  for (int i = 5; i >= 1; --i) word = (word << 8) | x.bytes[i];
  return {x.bytes[0], (word >> 39) != 0, (word & ((uint64_t{1} << 39) - 1)) | (uint64_t{1} << 39)};
}

mpq_class power_of_two(long power) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 2, static_cast<unsigned long>(power < 0 ? -power : power));
  return power < 0 ? mpq_class(mpz_class(1), p) : mpq_class(p);
}

mpq_class exact_value(Real6 x) {
  RealFields f = real_fields(x);
  if (f.exponent == 0) return 0;
  // value = m / 2^40 * 2^(e - 128)
  mpz_class m;
  mpz_import(m.get_mpz_t(), 1, 1, sizeof f.significand, 0, 0, &f.significand);
  // 168 is 128 + 40: bytes 87 00 00 00 00 48 give 200 * 2^32 * 2^(135 - 168) = 100.
  mpq_class v = mpq_class(m) * power_of_two(f.exponent - 168);
  return f.negative ? mpq_class(-v) : v;
}

RealResult cut_to_real(const mpq_class& x) {
  RealResult r;
  // Zero has no E: the second loop below would never end.
  if (sgn(x) == 0) return r;
  mpq_class a = abs(x);
  // Smallest E with a < 2^E; then 2^(E-1) <= a.
  long e = static_cast<long>(mpz_sizeinbase(a.get_num_mpz_t(), 2)) -
           static_cast<long>(mpz_sizeinbase(a.get_den_mpz_t(), 2));
  while (a >= power_of_two(e)) ++e;
  while (a < power_of_two(e - 1)) --e;
  long biased = e + 128;
  if (biased <= 0) return r;
  if (biased > 255) {
    r.status = REAL_STATUS_OVERFLOW;
    return r;
  }
  // Scales a into [2^39, 2^40), so the floor keeps 40 bits: 100 has e = 7 and becomes 200 * 2^32.
  mpq_class scaled = a * power_of_two(40 - e);
  mpz_class m = scaled.get_num() / scaled.get_den();  // floor: both positive
  uint64_t significand = m.get_ui();
  uint64_t word = (significand & ((uint64_t{1} << 39) - 1)) | (uint64_t{sgn(x) < 0} << 39);
  r.value.bytes[0] = static_cast<uint8_t>(biased);
  for (int i = 1; i <= 5; ++i) r.value.bytes[i] = static_cast<uint8_t>(word >> (8 * (i - 1)));
  return r;
}

const char* real_hex(Real6 x, char (&out)[18]) {
  // Six pairs and five spaces take 17 characters, the terminating null the 18th.
  std::snprintf(out, sizeof out, "%02X %02X %02X %02X %02X %02X", x.bytes[0], x.bytes[1],
                x.bytes[2], x.bytes[3], x.bytes[4], x.bytes[5]);
  return out;
}
