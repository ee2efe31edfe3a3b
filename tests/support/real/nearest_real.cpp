/*
 * Reads a decimal as an integer and a power of ten, forms the exact fraction and rounds it once to
 * a 40-bit mantissa, so no error builds up on the way.
 */
#include "real_exact/nearest_real.h"

#include <gmpxx.h>

#include <cstdlib>

#include "real_exact/exact_reference.h"

namespace {

// num / den as the nearest real, num and den positive.
Real6 nearest_positive(const mpz_class& num, const mpz_class& den) {
  // e with 2^(e-129) <= num/den < 2^(e-128), found from the bit lengths.
  long e = static_cast<long>(mpz_sizeinbase(num.get_mpz_t(), 2)) -
           static_cast<long>(mpz_sizeinbase(den.get_mpz_t(), 2)) + 129;
  auto scaled = [&](long exp) {  // num/den * 2^(168 - exp), as a rational
    mpq_class q(num, den);
    if (168 - exp >= 0) q *= mpq_class(mpz_class(1) << static_cast<mp_bitcnt_t>(168 - exp));
    else q /= mpq_class(mpz_class(1) << static_cast<mp_bitcnt_t>(exp - 168));
    return q;
  };
  // The bit lengths can put e one off: 1/3 starts at 128 with q below 2^39, and 127 brings it into
  // range.
  mpq_class q = scaled(e);
  if (q < mpq_class(mpz_class(1) << 39)) q = scaled(--e);
  else if (q >= mpq_class(mpz_class(1) << 40)) q = scaled(++e);
  mpz_class m = q.get_num() / q.get_den();
  mpq_class rest = q - mpq_class(m);
  if (rest > mpq_class(1, 2) || (rest == mpq_class(1, 2) && m % 2 == 1)) ++m;
  // Rounding up 2^40 - 1 needs a 41st bit; halving 2^40 is exact.
  if (m == mpz_class(1) << 40) {
    m >>= 1;
    ++e;
  }
  if (e < 1 || e > 255) std::abort();
  // Drops the implied top bit, leaving its place clear for the sign that nearest_real sets.
  uint64_t bits = to_uint64(m) & ((uint64_t{1} << 39) - 1);
  Real6 v;
  v.bytes[0] = static_cast<uint8_t>(e);
  for (int i = 1; i <= 5; ++i, bits >>= 8) v.bytes[i] = static_cast<uint8_t>(bits);
  return v;
}

}  // namespace

Real6 nearest_real(const char* decimal) {
  const char* p = decimal;
  bool negative = *p == '-';
  if (negative) ++p;
  mpz_class digits = 0;
  long exponent10 = 0;
  bool after_point = false;
  for (; *p && *p != 'e'; ++p) {
    if (*p == '.') {
      after_point = true;
      continue;
    }
    // "-0.00123" gives digits 123 and exponent10 -5.
    digits = digits * 10 + (*p - '0');
    if (after_point) --exponent10;
  }
  if (*p == 'e') exponent10 += std::strtol(p + 1, nullptr, 10);
  // nearest_positive takes the bit length of a positive number, so zero must leave here.
  if (digits == 0) return Real6{};
  mpz_class ten_power;
  mpz_ui_pow_ui(ten_power.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(exponent10)));
  Real6 v = exponent10 >= 0 ? nearest_positive(digits * ten_power, 1)
                            : nearest_positive(digits, ten_power);
  if (negative) v.bytes[5] |= 0x80;
  return v;
}
