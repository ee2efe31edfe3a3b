#include "real_exact/exact_reference.h"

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

bool is_zero(Real6 v) { return v.bytes[0] == 0; }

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
  uint64_t m = to_uint64(mag);
  Real6 v;
  v.bytes[0] = static_cast<uint8_t>(e);
  uint64_t w = (m & ((uint64_t{1} << 39) - 1)) | (uint64_t{num < 0} << 39);
  for (int i = 1; i <= 5; ++i, w >>= 8) v.bytes[i] = static_cast<uint8_t>(w);
  return {v, REAL_OK};
}

mpz_class signed_m(const Parts& p) { return p.negative ? mpz_class(-p.m) : p.m; }

}  // namespace

RealResult reference_add(Real6 a, Real6 b) {
  if (is_zero(b)) return {a, REAL_OK};
  if (is_zero(a)) return {b, REAL_OK};
  Parts x = parts(a), y = parts(b);
  const Parts& large = x.e > y.e ? x : y;
  const Parts& small = x.e > y.e ? y : x;
  // `small` loses its bits below the last place of `large` first.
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
  if (is_zero(b)) return {};
  if (is_zero(a)) return {a, REAL_OK};
  Parts x = parts(a), y = parts(b);
  // The exponent sum is tested before normalising.
  if (x.e + y.e - 128 > 255) return {{}, REAL_STATUS_OVERFLOW};
  return cut(signed_m(x) * signed_m(y), x.e + y.e - 336);
}

RealResult reference_div(Real6 a, Real6 b) {
  if (is_zero(b)) return {{}, REAL_STATUS_DIVISION_BY_ZERO};
  if (is_zero(a)) return {a, REAL_OK};
  Parts x = parts(a), y = parts(b);
  // 100 extra bits: the floor of the floor is the floor of the quotient.
  mpz_class q = (x.m << 100) / y.m;
  if (x.negative != y.negative) q = -q;
  return cut(q, x.e - y.e - 100);
}

RealResult reference_mul10(Real6 a) {
  if (is_zero(a)) return {a, REAL_OK};
  Parts x = parts(a);
  return cut(x.m * 10, x.e - 168);
}

mpq_class exact_value(Real6 x) {
  if (is_zero(x)) return 0;
  Parts p = parts(x);
  // value = m / 2^40 * 2^(e - 128)
  mpq_class v(signed_m(p));
  long power = p.e - 168;
  if (power >= 0) mpq_mul_2exp(v.get_mpq_t(), v.get_mpq_t(), static_cast<mp_bitcnt_t>(power));
  else mpq_div_2exp(v.get_mpq_t(), v.get_mpq_t(), static_cast<mp_bitcnt_t>(-power));
  return v;
}
