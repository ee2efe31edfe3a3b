#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/far_ptr.h"
#include "platform/interrupts.h"

// Device information words: bit 7 set is a character device.
inline constexpr uint16_t CONSOLE_INPUT_INFO = 0x80D1;   // console, standard input
inline constexpr uint16_t CONSOLE_OUTPUT_INFO = 0x80D2;  // console, standard output
inline constexpr uint16_t AUX_DEVICE_INFO = 0x80C0;
inline constexpr uint16_t PRINTER_DEVICE_INFO = 0xA8C0;
inline constexpr uint16_t DISK_FILE_INFO = 0x0002;       // a file on drive C

inline constexpr uint16_t DOS_ERROR_ACCESS_DENIED = 5;
inline constexpr uint16_t DOS_ERROR_INVALID_HANDLE = 6;
inline constexpr uint16_t DOS_ERROR_WRITE_FAULT = 29;
inline constexpr uint16_t DOS_ERROR_READ_FAULT = 30;
inline constexpr uint16_t DOS_ERROR_GENERAL_FAILURE = 31;

// DOS function numbers (AH).
inline constexpr uint8_t DOS_DIRECT_CONSOLE = 0x06;
inline constexpr uint8_t DOS_SET_VECTOR = 0x25;
inline constexpr uint8_t DOS_GET_VECTOR = 0x35;
inline constexpr uint8_t DOS_CLOSE = 0x3E;
inline constexpr uint8_t DOS_READ = 0x3F;
inline constexpr uint8_t DOS_WRITE = 0x40;
inline constexpr uint8_t DOS_IOCTL = 0x44;
inline constexpr uint8_t DOS_TERMINATE = 0x4C;
inline constexpr uint8_t DOS_GET_VERIFY = 0x54;

// The outcome of a DOS call: carry clear with a value, or carry set with a
// DOS error code.
struct DosResult {
  uint16_t value = 0;  // bytes read or written, device information word
  uint16_t error = 0;  // DOS error code when failed
  bool failed = false;
};

// The DOS services this system calls (interrupt 21h), the program segment
// prefix, and the interrupts through which DOS and the processor enter it.
class Dos {
 public:
  virtual ~Dos() = default;

  virtual FarPtr get_vector(uint8_t number) = 0;               // 35h
  virtual void set_vector(uint8_t number, FarPtr handler) = 0;  // 25h
  virtual void direct_console_output(uint8_t character) = 0;    // 06h
  [[noreturn]] virtual void terminate(uint8_t exit_code) = 0;   // 4Ch
  virtual uint8_t get_verify_state() = 0;                       // 54h
  virtual DosResult get_device_information(uint16_t handle) = 0;  // 44h/00h
  virtual DosResult read_handle(uint16_t handle, uint8_t* buffer,
                                uint16_t count) = 0;  // 3Fh
  virtual DosResult write_handle(uint16_t handle, const uint8_t* buffer,
                                 uint16_t count) = 0;  // 40h
  virtual DosResult close_handle(uint16_t handle) = 0;  // 3Eh

  // Program segment prefix: its segment, and the top of memory it records
  // (the paragraph just past the memory given to the program).
  virtual uint16_t psp_segment() = 0;
  virtual uint16_t memory_top() = 0;

  // Bytes of stack left to the running thread below `stack_pointer`, what
  // the stack check holds a frame against; SIZE_MAX when that cannot be told.
  virtual size_t stack_left(const void* stack_pointer) = 0;

  // The far address that stands for a handler of this system, so that it can
  // be stored in a vector; entering that address calls handler(context, ...).
  virtual FarPtr entry_point(InterruptHandler handler, void* context) = 0;

  // Enters the handler that vector `frame.number` points at now (INT n).
  virtual void raise_interrupt(InterruptFrame& frame) = 0;
};
