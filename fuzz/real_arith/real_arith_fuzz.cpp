// Twelve bytes are two six-byte reals a and b; every operation of the
// arithmetic core runs on them and is held against exact rational arithmetic
// cut toward zero to 40 bits, with the zero, underflow and overflow rules of
// each operation and the shortened operand of an effective subtraction.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "exact_real.h"
#include "real6.h"

namespace {

Real6 flip_sign(Real6 x) {
  x.bytes[5] ^= 0x80;
  return x;
}

// a + b by the rules: a zero second operand gives a, a zero first gives b,
// unchanged. With equal signs the exact sum is cut; with different signs the
// operand of smaller exponent first loses the bits below the other's last place.
RealResult expected_add(Real6 a, Real6 b) {
  RealFields fa = real_fields(a), fb = real_fields(b);
  if (fb.exponent == 0) return {a, REAL_OK};
  if (fa.exponent == 0) return {b, REAL_OK};
  if (fa.negative == fb.negative) return cut_to_real(exact_value(a) + exact_value(b));
  bool b_larger = fb.exponent >= fa.exponent;
  Real6 large = b_larger ? b : a, small = b_larger ? a : b;
  RealFields fl = real_fields(large);
  mpq_class unit = power_of_two(fl.exponent - 168);  // last place of the larger
  mpq_class s = abs(exact_value(small)) / unit;
  mpz_class kept = s.get_num() / s.get_den();
  mpq_class shortened = mpq_class(kept) * unit;
  if (real_fields(small).negative) shortened = -shortened;
  return cut_to_real(exact_value(large) + shortened);
}

// The exponent test comes before normalising, so e_a + e_b - 128 above 255
// overflows even where the product would fit.
RealResult expected_mul(Real6 a, Real6 b) {
  RealFields fa = real_fields(a), fb = real_fields(b);
  if (fb.exponent == 0) return {};
  if (fa.exponent == 0) return {a, REAL_OK};
  if (fa.exponent + fb.exponent - 128 > 255) return {{}, REAL_STATUS_OVERFLOW};
  return cut_to_real(exact_value(a) * exact_value(b));
}

RealResult expected_div(Real6 a, Real6 b) {
  RealFields fa = real_fields(a), fb = real_fields(b);
  if (fb.exponent == 0) return {{}, REAL_STATUS_DIVISION_BY_ZERO};
  if (fa.exponent == 0) return {a, REAL_OK};
  return cut_to_real(exact_value(a) / exact_value(b));
}

[[noreturn]] void report(const char* op, Real6 a, Real6 b, RealResult got, RealResult want) {
  char ha[18], hb[18], hg[18], hw[18];
  std::fprintf(stderr, "%s(%s, %s): got %s status %u, want %s status %u\n", op, real_hex(a, ha),
               real_hex(b, hb), real_hex(got.value, hg), got.status, real_hex(want.value, hw),
               want.status);
  std::abort();
}

void check(const char* op, Real6 a, Real6 b, RealResult got, RealResult want) {
  // With an error status the value carries no meaning.
  bool same = got.status == want.status && (got.status != REAL_OK || got.value == want.value);
  if (!same) report(op, a, b, got, want);
}

void check_mul10(Real6 a) {
  RealFields f = real_fields(a);
  Real6 got = real_mul10(a);
  if (f.exponent == 0) {
    if (!(got == a)) report("real_mul10", a, a, {got, REAL_OK}, {a, REAL_OK});
    return;
  }
  RealResult want = cut_to_real(abs(exact_value(a)) * 10);
  bool fits = want.status == REAL_OK;
  if (real_mul10_fits(a) != fits)
    report("real_mul10_fits", a, a, {got, fits ? REAL_STATUS_OVERFLOW : REAL_OK}, want);
  // Out of range the result is left to the implementation.
  if (fits && !(got == want.value)) report("real_mul10", a, a, {got, REAL_OK}, want);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 12) return 0;
  Real6 a, b;
  std::memcpy(a.bytes, data, 6);
  std::memcpy(b.bytes, data + 6, 6);
  check("real_add", a, b, real_add(a, b), expected_add(a, b));
  check("real_sub", a, b, real_sub(a, b), expected_add(a, flip_sign(b)));
  check("real_mul", a, b, real_mul(a, b), expected_mul(a, b));
  check("real_div", a, b, real_div(a, b), expected_div(a, b));
  check_mul10(a);
  return 0;
}
