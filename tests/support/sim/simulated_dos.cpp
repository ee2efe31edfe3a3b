/*
 * Plays the device under a PcDos and records the calls made. Handle calls go from the public
 * methods into dos_ and come back through the table built by device to the device_ methods, which
 * work on the buffers in handles_. Each of those first asks injected_failure whether a test has
 * queued something for the function, then does the work if not, and records the outcome last. The
 * vector and verify calls are answered by dos_ itself and recorded around it. Ending the program
 * runs the exit action, which must not return.
 */
#include "sim_testing/simulated_dos.h"

#include <algorithm>
#include <cstdlib>

#include "sim_testing/critical_error.h"
#include "sim_testing/simulated_exit.h"

namespace {

[[noreturn]] void throw_exit(void*, uint8_t code) { throw SimulatedExit{code, ExitKind::TERMINATED}; }


}  // namespace

SimulatedDos& SimulatedDos::of(void* context) { return *static_cast<SimulatedDos*>(context); }

// exit_action_ is set and the handle table built before dos_, the last member, binds the machine
// to this device. The body then opens handles 0 to 4 with their device information; the rest stay
// closed until open_file_handle.
SimulatedDos::SimulatedDos(SimulatedPc& pc) : exit_action_(throw_exit), dos_(pc, device(*this)) {
  const uint16_t infos[] = {CONSOLE_INPUT_INFO, CONSOLE_OUTPUT_INFO, CONSOLE_OUTPUT_INFO,
                            AUX_DEVICE_INFO, PRINTER_DEVICE_INFO};
  for (uint16_t h = 0; h < 5; ++h) {
    handles_[h].open = true;
    handles_[h].device_information = infos[h];
  }
}

// Takes only the address of `dos`, so it can be called while that object is still under
// construction. The lambdas capture nothing, as they must to become plain function pointers, and
// find their object again through the context.
DosDevice SimulatedDos::device(SimulatedDos& dos) {
  DosDevice d;
  d.context = &dos;
  d.console_output = [](void* c, uint8_t character) { of(c).device_console_output(character); };
  d.terminate = [](void* c, uint8_t code) { of(c).device_terminate(code); };
  d.device_information = [](void* c, uint16_t h) { return of(c).device_information(h); };
  d.read = [](void* c, uint16_t h, uint8_t* buffer, uint16_t count) {
    return of(c).device_read(h, buffer, count);
  };
  d.write = [](void* c, uint16_t h, const uint8_t* buffer, uint16_t count) {
    return of(c).device_write(h, buffer, count);
  };
  d.close = [](void* c, uint16_t h) { return of(c).device_close(h); };
  d.stack_left = [](void* c, const void* sp) { return of(c).device_stack_left(sp); };
  return d;
}

// Handle calls are recorded once their result is known, so calls made by an interrupt handler in
// the middle of one come before it in calls_. A call whose handler unwinds by an exception is not
// recorded.
DosResult SimulatedDos::record(DosCall call) {
  calls_.push_back(call);
  return call.result;
}

// Takes the oldest entry matching both function and kind, and leaves `value` alone when there is
// none. After fail_next(f, 5, 2) and fail_next(f, 6), three calls of f get 5, 5 and 6. The erase
// invalidates the iterator, which is why the method returns straight after it.
bool SimulatedDos::take_injection(uint8_t function, InjectedFailure::Kind kind, uint16_t& value) {
  for (auto it = injections_.begin(); it != injections_.end(); ++it) {
    if (it->function != function || it->kind != kind) continue;
    value = it->value;
    if (--it->times == 0) injections_.erase(it);
    return true;
  }
  return false;
}

// An injected error or critical error for this call, if one is pending.
bool SimulatedDos::injected_failure(uint8_t function, DosResult& result) {
  uint16_t value = 0;
  // A break does not settle the call: if the handler returns, a queued critical error or plain
  // error can still fail this same call.
  if (take_injection(function, InjectedFailure::Kind::BREAK, value)) {
    InterruptFrame frame{};
    frame.number = 0x23;
    pc().raise_interrupt(frame);
  }
  // A critical error goes before a plain error; with both queued, the plain one waits for a later
  // call.
  if (take_injection(function, InjectedFailure::Kind::CRITICAL, value)) {
    result = dos_failed(enter_critical_error(pc(), function, static_cast<uint8_t>(value)));
    return true;
  }
  if (take_injection(function, InjectedFailure::Kind::ERROR, value)) {
    result = dos_failed(value);
    return true;
  }
  return false;
}

bool SimulatedDos::valid_open(uint16_t handle) const {
  // The range test must come first, as it keeps the index within handles_.
  return handle < SIM_HANDLE_COUNT && handles_[handle].open;
}

FarPtr SimulatedDos::get_vector(uint8_t number) {
  // The vector is fetched first so that the record can hold it.
  const FarPtr vector = dos_.get_vector(number);
  record(DosCall{.function = DOS_GET_VECTOR, .number = number, .vector = vector});
  return vector;
}

void SimulatedDos::set_vector(uint8_t number, FarPtr handler) {
  dos_.set_vector(number, handler);
  record(DosCall{.function = DOS_SET_VECTOR, .number = number, .vector = handler});
}

// 06h writes to standard output: always recorded, and on the screen too
// while standard output is the console device.
void SimulatedDos::device_console_output(uint8_t character) {
  console_output_.push_back(static_cast<char>(character));
  if (stdout_is_console_) pc().teletype(character);
  record(DosCall{.function = DOS_DIRECT_CONSOLE, .number = character});
}

// State and record are complete before the exit action runs, because it leaves by unwinding or by
// some other way that never comes back here.
void SimulatedDos::device_terminate(uint8_t exit_code) {
  terminated_ = true;
  exit_code_ = exit_code;
  record(DosCall{.function = DOS_TERMINATE, .number = exit_code});
  exit_action_(exit_context_, exit_code);
  std::abort();  // an exit action that returns is a broken test set-up
}

uint8_t SimulatedDos::get_verify_state() {
  // The caller only needs the call made.
  const uint8_t state = dos_.get_verify_state();
  record(DosCall{.function = DOS_GET_VERIFY, .number = state});
  return state;
}

DosResult SimulatedDos::device_information(uint16_t handle) {
  DosCall call{.function = DOS_IOCTL, .handle = handle};
  if (!injected_failure(DOS_IOCTL, call.result)) {
    call.result = valid_open(handle) ? DosResult{handles_[handle].device_information, 0, false}
                                     : dos_failed(DOS_ERROR_INVALID_HANDLE);
  }
  return record(call);
}

DosResult SimulatedDos::device_read(uint16_t handle, uint8_t* buffer, uint16_t count) {
  DosCall call{.function = DOS_READ, .handle = handle, .count = count};
  if (!injected_failure(DOS_READ, call.result)) {
    if (!valid_open(handle)) {
      call.result = dos_failed(DOS_ERROR_INVALID_HANDLE);
    } else {
      SimHandle& h = handles_[handle];
      const size_t left = h.input.size() - std::min(h.input_pos, h.input.size());
      // With 5 bytes of input and reads of 3, the calls return 3, 2 and then 0. The last is a
      // success with no bytes, which is how DOS reports end of file.
      const auto n = static_cast<uint16_t>(std::min<size_t>(count, left));
      std::copy_n(h.input.begin() + static_cast<std::ptrdiff_t>(h.input_pos), n, buffer);
      h.input_pos += n;
      call.result = DosResult{n, 0, false};
    }
  }
  return record(call);
}

DosResult SimulatedDos::device_write(uint16_t handle, const uint8_t* buffer, uint16_t count) {
  DosCall call{.function = DOS_WRITE, .handle = handle, .count = count};
  if (!injected_failure(DOS_WRITE, call.result)) {
    if (!valid_open(handle)) {
      call.result = dos_failed(DOS_ERROR_INVALID_HANDLE);
    } else {
      uint16_t limit = count;
      // `limit` keeps the full count unless a short write is queued. A write of 10 with a short
      // write of 4 stores the first 4 bytes and returns 4; a queued value above the count is cut
      // to it. The entry is used up only by a write that has passed the failure and handle checks.
      if (take_injection(DOS_WRITE, InjectedFailure::Kind::SHORT_WRITE, limit)) {
        limit = std::min(limit, count);
      }
      std::vector<uint8_t>& out = handles_[handle].output;
      out.insert(out.end(), buffer, buffer + limit);
      call.result = DosResult{limit, 0, false};
    }
  }
  return record(call);
}

DosResult SimulatedDos::device_close(uint16_t handle) {
  DosCall call{.function = DOS_CLOSE, .handle = handle};
  if (!injected_failure(DOS_CLOSE, call.result)) {
    if (!valid_open(handle)) {
      call.result = dos_failed(DOS_ERROR_INVALID_HANDLE);
    } else {
      // Only the flag changes, so output_text still gives what was written before the close.
      handles_[handle].open = false;
      call.result = DosResult{};
    }
  }
  return record(call);
}

size_t SimulatedDos::device_stack_left(const void* stack_pointer) {
  // A measure function wins over the fixed figure until set_stack_left clears it.
  if (stack_measure_.measure != nullptr) return stack_measure_.measure(stack_measure_.context, stack_pointer);
  return stack_left_;
}

// Replaces any unread input and rewinds, but does not open the handle. A number outside the table
// throws std::out_of_range from at().
void SimulatedDos::set_input(uint16_t handle, std::string_view bytes) {
  SimHandle& h = handles_.at(handle);
  h.input.assign(bytes.begin(), bytes.end());
  h.input_pos = 0;
}

void SimulatedDos::open_file_handle(uint16_t number) {
  SimHandle& h = handles_.at(number);
  // Starts from an empty handle, dropping input and output left from earlier use of the number.
  h = SimHandle{};
  h.open = true;
  h.device_information = DISK_FILE_INFO;
}

// The queue is consulted by the IOCTL, read, write and close calls only; an entry for any other
// function stays pending.
void SimulatedDos::fail_next(uint8_t function, uint16_t error, uint32_t times) {
  injections_.push_back({function, InjectedFailure::Kind::ERROR, error, times});
}

void SimulatedDos::short_write_next(uint16_t bytes, uint32_t times) {
  injections_.push_back({DOS_WRITE, InjectedFailure::Kind::SHORT_WRITE, bytes, times});
}

void SimulatedDos::critical_error_next(uint8_t function, uint8_t critical_code, uint32_t times) {
  injections_.push_back({function, InjectedFailure::Kind::CRITICAL, critical_code, times});
}

void SimulatedDos::break_during_next(uint8_t function) {
  injections_.push_back({function, InjectedFailure::Kind::BREAK, 0, 1});
}

void SimulatedDos::set_exit_action(void* context, void (*action)(void*, uint8_t)) {
  exit_context_ = context;
  // A null action brings back the default, which throws SimulatedExit.
  exit_action_ = action ? action : throw_exit;
}

size_t SimulatedDos::count_calls(uint8_t function) const {
  return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(),
                                           [function](const DosCall& c) { return c.function == function; }));
}

std::string SimulatedDos::output_text(uint16_t handle) const {
  const std::vector<uint8_t>& out = handles_.at(handle).output;
  return std::string(out.begin(), out.end());
}
