#include "windows/console_run.h"

#include <cstdlib>

#include "platform/code_location.h"
#include "platform/platform.h"
#include "windows/console_host.h"
#include "windows/windows_dos.h"

namespace {

// The run the exception filter acts on.
ConsoleHost* g_faulting_host = nullptr;

// A divide error is interrupt 00h with the place of the faulting
// instruction; its handler ends the process. Should it come back, or on any
// other fault, the console's modes are put back and the fault ends the
// process as it would have.
LONG WINAPI on_unhandled_exception(EXCEPTION_POINTERS* exception) {
  ConsoleHost* host = g_faulting_host;
  if (host == nullptr) return EXCEPTION_CONTINUE_SEARCH;
  const DWORD code = exception->ExceptionRecord->ExceptionCode;
  if ((code == EXCEPTION_INT_DIVIDE_BY_ZERO || code == EXCEPTION_INT_OVERFLOW) &&
      host->pc != nullptr) {
    InterruptFrame frame{};
    frame.number = 0x00;
    frame.return_address =
        code_location(exception->ExceptionRecord->ExceptionAddress, host->pc->config().psp_segment);
    host->pc->raise_interrupt(frame);
  }
  restore_console(*host);
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void console_run(ConsoleProgram program) {
  // No dialog box for a fault: the console program ends with its code.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  static ConsoleHost host;
  console_host_open(host);
  g_faulting_host = &host;
  SetUnhandledExceptionFilter(&on_unhandled_exception);
  static SimulatedPc pc(console_machine_config(host));
  StandardDos standard_dos(pc, windows_native_io(host));
  PcDos& dos = standard_dos.dos;
  console_host_attach(host, pc);
  Platform platform{dos, pc, pc};
  program(platform);
  // A program that comes back did not end through DOS: never a success.
  std::abort();
}
