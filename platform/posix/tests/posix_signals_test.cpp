#include "posix/posix_signals.h"

#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/code_location.h"
#include "platform/named_keys.h"
#include "posix_tests/posix_fixture.h"

namespace {

struct Entered {
  int count = 0;
  FarPtr location{};
};

void record_entry(void* context, InterruptFrame& frame) {
  auto* entered = static_cast<Entered*>(context);
  ++entered->count;
  entered->location = frame.return_address;
}

// In a death-test child: a host with its handlers installed over whatever
// was inherited; SIGINT enters vector 1Bh at once and wakes a key wait with
// the break key.
TEST(HostSignals, InterruptEntersTheBreakVectorAndWakesTheWait) {
  for (auto inherited : {SIG_DFL, SIG_IGN}) {
    EXPECT_EXIT(
        {
          signal(SIGINT, inherited);
          HostFixture f;
          Entered entered;
          f.pc.set_vector(0x1B, f.pc.entry_point(&record_entry, &entered));
          install_posix_signals(f.host);
          raise(SIGINT);
          if (entered.count != 1) _exit(1);
          if (f.pc.get_keystroke() != KEY_BREAK) _exit(2);
          _exit(0);
        },
        testing::ExitedWithCode(0), "")
        << (inherited == SIG_IGN ? "inherited ignored" : "inherited default");
  }
}

// Kept out of line, so the faulting instruction lies inside it; a divide
// instruction of its own, which no sanitizer turns into a report. Clang has
// no noipa; its noinline keeps the call.
#if defined(__clang__)
#define KEPT_OUT_OF_LINE __attribute__((noinline))
#else
#define KEPT_OUT_OF_LINE __attribute__((noipa))
#endif
KEPT_OUT_OF_LINE int divide(int a, int b) {
#if defined(__x86_64__)
  int quotient = a;
  int remainder = 0;
  asm volatile("cltd\n\tidivl %[divisor]"
               : "+a"(quotient), "=&d"(remainder)
               : [divisor] "r"(b)
               : "cc");
  return quotient;
#else
  return a / b;
#endif
}

// The place reported is inside `divide`: compared as locations, since a
// location does not lead back to the address in an image above 1 MiB.
void end_with_place(void* context, InterruptFrame& frame) {
  const HostFixture& f = *static_cast<const HostFixture*>(context);
  const FarPtr start =
      code_location(reinterpret_cast<const void*>(&divide), f.pc.config().psp_segment);
  const FarPtr at = frame.return_address;
  const bool inside = at.segment == start.segment && uint16_t(at.offset - start.offset) < 64;
  _exit(inside ? 0 : 3);
}

TEST(HostSignals, DivideErrorEntersVector00AtTheFaultingPlace) {
#if defined(__aarch64__) || defined(__arm__)
  GTEST_SKIP() << "this processor's integer division by zero gives 0 and raises no signal";
#endif
  EXPECT_EXIT(
      {
        HostFixture f;
        f.pc.set_vector(0x00, f.pc.entry_point(&end_with_place, &f));
        install_posix_signals(f.host);
        volatile int zero = 0;
        volatile int quotient = divide(1, zero);
        (void)quotient;
        _exit(4);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
