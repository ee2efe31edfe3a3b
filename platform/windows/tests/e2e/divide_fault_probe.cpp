// A divide fault under the console host: the program takes vector 00h and
// divides by zero. Ends 0 when the handler was entered with the place of
// the faulting instruction, 3 with another place, 4 when the fault passed
// the vector by.
#include <windows.h>

#include "platform/code_location.h"
#include "platform/platform.h"
#include "windows/console_run.h"

namespace {

Dos* g_dos = nullptr;

// Out of line, so the faulting instruction lies inside it.
__attribute__((noipa)) int divide(int a, int b) {
  int quotient = a;
  int remainder = 0;
  asm volatile("cltd\n\tidivl %[divisor]" : "+a"(quotient), "=&d"(remainder) : [divisor] "r"(b) : "cc");
  return quotient;
}

void end_with_place(void*, InterruptFrame& frame) {
  const FarPtr start = code_location(reinterpret_cast<const void*>(&divide), g_dos->psp_segment());
  const FarPtr at = frame.return_address;
  const bool inside = at.segment == start.segment && uint16_t(at.offset - start.offset) < 64;
  ExitProcess(inside ? 0 : 3);
}

void program(Platform& platform) {
  g_dos = &platform.dos;
  platform.dos.set_vector(0x00, platform.dos.entry_point(&end_with_place, nullptr));
  volatile int zero = 0;
  volatile int quotient = divide(1, zero);
  (void)quotient;
  ExitProcess(4);
}

}  // namespace

int main() { console_run(&program); }
