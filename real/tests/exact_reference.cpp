#include "exact_reference.h"

#include <gmpxx.h>

#include <cstdint>

namespace {

struct Parts {
  int e;
  bool negative;
  mpz_class m;  // 40 bits with the hidden bit
};

Parts parts(Real6 v) {
  uint64_t w = 0;
  for (int i = 5; i >= 1; --i) w = (w << 8) | v.bytes[i];
  uint64_t m = (w & ((uint64_t{1} << 39) - 1)) | (uint64_t{1} << 39);
  mpz_class z;
  mpz_import(z.get_mpz_t(), 1, 1, sizeof m, 0, 0, &m);
  return {v.bytes[0], (w >> 39) != 0, z};
}

// The real nearest below |num| * 2^exp2 in magnitude, signed by num's sign,
// checked against the exponent range.
RealResult cut(const mpz_class& num, long exp2) {
  if (num == 0) return {};
  mpz_class mag = abs(num);
  long bits = static_cast<long>(mpz_sizeinbase(mag.get_mpz_t(), 2));
  if (bits > 40) {
    mpz_fdiv_q_2exp(mag.get_mpz_t(), mag.get_mpz_t(), static_cast<mp_bitcnt_t>(bits - 40));
  } else {
    mpz_mul_2exp(mag.get_mpz_t(), mag.get_mpz_t(), static_cast<mp_bitcnt_t>(40 - bits));
  }
  // value = mag * 2^(exp2 + bits - 40) = mag / 2^40 * 2^(e - 128)
  long e = exp2 + bits + 128;
  if (e > 255) return {{}, REAL_STATUS_OVERFLOW};
  if (e <= 0) return {};
  uint64_t m = mag.get_ui();
  Real6 v;
  v.bytes[0] = static_cast<uint8_t>(e);
  uint64_t w = (m & ((uint64_t{1} << 39) - 1)) | (uint64_t{num < 0} << 39);
  for (int i = 1; i <= 5; ++i, w >>= 8) v.bytes[i] = static_cast<uint8_t>(w);
  return {v, REAL_OK};
}

mpz_class signed_m(const Parts& p) { return p.negative ? mpz_class(-p.m) : p.m; }

}  // namespace

RealResult reference_add(Real6 a, Real6 b) {
  if (b.bytes[0] == 0) return {a, REAL_OK};
  if (a.bytes[0] == 0) return {b, REAL_OK};
  Parts x = parts(a), y = parts(b);
  const Parts& large = x.e > y.e ? x : y;
  const Parts& small = x.e > y.e ? y : x;
  // The smaller operand loses its bits below L's last place first.
  mpz_class shortened;
  mpz_fdiv_q_2exp(shortened.get_mpz_t(), small.m.get_mpz_t(),
                  static_cast<mp_bitcnt_t>(large.e - small.e));
  if (small.negative) shortened = -shortened;
  return cut(signed_m(large) + shortened, large.e - 168);
}

RealResult reference_sub(Real6 a, Real6 b) {
  b.bytes[5] ^= 0x80;
  return reference_add(a, b);
}

RealResult reference_mul(Real6 a, Real6 b) {
  if (b.bytes[0] == 0) return {};
  if (a.bytes[0] == 0) return {a, REAL_OK};
  Parts x = parts(a), y = parts(b);
  // The exponent sum is tested before normalising.
  if (x.e + y.e - 128 > 255) return {{}, REAL_STATUS_OVERFLOW};
  return cut(signed_m(x) * signed_m(y), x.e + y.e - 336);
}

RealResult reference_div(Real6 a, Real6 b) {
  if (b.bytes[0] == 0) return {{}, REAL_STATUS_DIVISION_BY_ZERO};
  if (a.bytes[0] == 0) return {a, REAL_OK};
  Parts x = parts(a), y = parts(b);
  // 100 extra bits: the floor of the floor is the floor of the quotient.
  mpz_class q = (x.m << 100) / y.m;
  if (x.negative != y.negative) q = -q;
  return cut(q, x.e - y.e - 100);
}
