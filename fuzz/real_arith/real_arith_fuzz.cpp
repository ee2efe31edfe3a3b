// Twelve bytes are two six-byte reals a and b; every operation of the
// arithmetic core runs on them and is held against the exact route of the
// reals' tests: exact integer arithmetic cut toward zero to 40 bits, with the
// zero, underflow and overflow rules of each operation and the shortened
// operand of an effective subtraction.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "real/real6.h"
#include "real_exact/exact_reference.h"
#include "real_testing/real_hex.h"

namespace {

[[noreturn]] void report(const char* op, Real6 a, Real6 b, RealResult got, RealResult want) {
  std::fprintf(stderr, "%s(%s, %s): got %s status %u, want %s status %u\n", op, hex(a).c_str(),
               hex(b).c_str(), hex(got.value).c_str(), got.status, hex(want.value).c_str(),
               want.status);
  std::abort();
}

// The == of real_hex.h: with an error status the value carries no meaning.
void check(const char* op, Real6 a, Real6 b, RealResult got, RealResult want) {
  if (!(got == want)) report(op, a, b, got, want);
}

void check_mul10(Real6 a) {
  Real6 got = real_mul10(a);
  RealResult want = reference_mul10(a);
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
  check("real_add", a, b, real_add(a, b), reference_add(a, b));
  check("real_sub", a, b, real_sub(a, b), reference_sub(a, b));
  check("real_mul", a, b, real_mul(a, b), reference_mul(a, b));
  check("real_div", a, b, real_div(a, b), reference_div(a, b));
  check_mul10(a);
  return 0;
}
