#pragma once
#include <cstddef>
#include <cstdint>

#include "hosting/dos_error_mapping.h"
#include "sim/pc_dos.h"

// A host call's outcome: the bytes it moved and, when it stopped short, the
// host's own error code (errno, GetLastError); 0 when all went.
struct NativeTransfer {
  size_t count = 0;
  uint32_t error = 0;
};

// What the DOS over standard handles needs of its host: handles 0..2 are the
// host's standard input, output and error, and the host says what they are
// now (each call asks afresh). Each function gets `context`.
struct NativeIo {
  void* context = nullptr;
  // Whether standard handle `handle` (0..2) is open, and whether it is a
  // console device: a terminal, a console.
  bool (*is_open)(void* context, uint16_t handle) = nullptr;
  bool (*is_console)(void* context, uint16_t handle) = nullptr;
  // One read; the count 0 at the end of input.
  NativeTransfer (*read)(void* context, uint16_t handle, uint8_t* buffer, uint16_t count) = nullptr;
  // All of `count` bytes unless the handle refuses.
  NativeTransfer (*write_all)(void* context, uint16_t handle, const uint8_t* buffer,
                              uint16_t count) = nullptr;
  // The host's table from its error codes to DOS's.
  DosErrorMapping (*dos_error)(uint32_t error, HandleCall call) = nullptr;
  // The screen is drawn on the console standard output is; else the
  // transcript goes there.
  bool (*full_screen)(void* context) = nullptr;
  // The transcript's console echoed Ctrl-C as ^C itself.
  bool (*echoes_break)(void* context) = nullptr;
  // Bytes for the transcript, after the rows above the cursor; and what it
  // holds written out, before a write to a handle.
  void (*transcript_append)(void* context, const uint8_t* bytes, uint16_t count) = nullptr;
  void (*transcript_flush)(void* context) = nullptr;
  // The host's ending; never returns.
  void (*end)(void* context, uint8_t exit_code) = nullptr;
  size_t (*stack_left)(void* context, const void* stack_pointer) = nullptr;
};

// DOS over the host's standard handles (3 and 4 closed): a standard handle
// on the console the screen is drawn on is the console device, the BIOS
// teletype on the simulated screen; with no screen drawn the console device
// (06h, the break's ^C) is the transcript. DOS watches the break key as its console driver does: a
// break pending at a handle call echoes ^C and raises 23h. Neither copied
// nor moved, as the machine holds its address.
struct StandardDos {
  StandardDos(SimulatedPc& pc, const NativeIo& native);
  StandardDos(const StandardDos&) = delete;
  StandardDos& operator=(const StandardDos&) = delete;

  NativeIo io;
  PcDos dos;
};
