#pragma once
#include <array>
#include <cstdint>

#include "frame/text_channel.h"
#include "platform/dos.h"
#include "platform/far_ptr.h"

// The interrupt vectors saved at start and restored at every ending, in the
// order they are saved and restored.
inline constexpr std::array<uint8_t, 18> SAVED_VECTORS = {
    0x00, 0x02, 0x1B, 0x23, 0x24, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x75};

// The program's stack as the executable declares it; check_stack asks DOS
// what the running thread really has left instead.
inline constexpr uint16_t PROGRAM_STACK_SIZE = 16384;

// A procedure termination calls before it closes the channels.
struct ExitHook {
  void (*call)(void* context) = nullptr;
  void* context = nullptr;

  bool is_set() const { return call != nullptr; }
};

struct FrameState {
  uint16_t exit_code = 0;
  // Segment relative to the image start; (0, 0) means nothing to report.
  FarPtr error_location{};
  ExitHook exit_hook{};
  uint16_t io_result = 0;
  uint16_t psp_segment = 0;
  // Recorded for a memory pool and an overlay area this program never uses:
  // the first paragraph above the stack, and the top of memory from the PSP.
  uint16_t free_memory_start = 0;
  uint16_t free_memory_end = 0;
  std::array<FarPtr, SAVED_VECTORS.size()> saved_vector_table{};
};

struct Frame {
  Dos* dos = nullptr;
  FrameState state;
  TextChannel std_input;
  TextChannel std_output;
};

// Saves the vectors, takes over 00h, 23h, 24h and 3Fh, and opens both
// standard channels on the standard handles.
void start_runtime(Frame& frame, Dos& dos);

// A driver's bind: leaves the channel closed, its open slot the driver's.
using ChannelBind = void (*)(TextChannel& channel, void* driver);

// Binds std_input with `bind` and opens it for input, then std_output for
// output; a failed open leaves its code in io_result. The start-up puts the
// channels on the standard handles with it, and a device driver's start-up
// moves them onto the device.
void open_standard_channels(Frame& frame, ChannelBind bind, void* driver);

// The one way out: exit hooks, channels closed, vectors restored, the report
// when `location` (offset, absolute segment) is not (0, 0), then DOS 4Ch.
[[noreturn]] void terminate_program(Frame& frame, uint16_t code,
                                    FarPtr location);

// Ends with `code` and no report.
[[noreturn]] void halt_program(Frame& frame, uint16_t code);

// Ends with run-time error `code`, reported at `return_address`: the host
// address just after the call of the operation that raised it.
[[noreturn]] void run_error(Frame& frame, uint16_t code,
                            const void* return_address);

// Run-time error io_result when it is set, located just after this call.
void check_io(Frame& frame);

// Run-time error 202 when the running thread has fewer than
// frame_size + 512 bytes of stack left, located just after this call.
void check_stack(Frame& frame, uint16_t frame_size);

// "Runtime error NNN at SSSS:OOOO." CR LF through DOS 06h.
void write_error_report(const FrameState& state, Dos& dos);
