#pragma once
#include <cstdint>
#include <utility>

// How a simulated process ended, thrown to unwind to the test. Only the
// test doubles throw it; the system itself never uses exceptions.
enum class ExitKind : uint8_t {
  TERMINATED,      // DOS 4Ch with the code
  KEYS_EXHAUSTED,  // a key wait found nothing left of what a PcScript typed
};

struct SimulatedExit {
  uint8_t code = 0;
  ExitKind kind = ExitKind::TERMINATED;
};

struct RunOutcome {
  bool exited = false;  // false: the callable returned
  ExitKind kind = ExitKind::TERMINATED;
  uint8_t code = 0;

  bool terminated_with(uint8_t exit_code) const {
    return exited && kind == ExitKind::TERMINATED && code == exit_code;
  }
  bool keys_exhausted() const { return exited && kind == ExitKind::KEYS_EXHAUSTED; }
};

// Runs `body` and tells how it ended.
template <typename Body>
RunOutcome run_until_exit(Body&& body) {
  try {
    std::forward<Body>(body)();
  } catch (const SimulatedExit& e) {
    return RunOutcome{true, e.kind, e.code};
  }
  return RunOutcome{};
}
